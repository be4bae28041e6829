#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameBackend {
class IBackendStoreService;
struct RewardData;
}

namespace App {

// The start-up recovery of the store module, in every run: once the backend is logged in and the
// store module has its products, the catalogue is loaded, then the paid purchase not yet granted
// is resumed, and when that has called back, the delivery not yet done. A start after a broken
// patch brings a new store module, which recovers again.
class StartUpRecovery {
public:
    StartUpRecovery() = default;
    StartUpRecovery(const StartUpRecovery&) = delete;
    StartUpRecovery& operator=(const StartUpRecovery&) = delete;
    ~StartUpRecovery();

    // Watches every frame from now on.
    void Attach();
    // The recovery of this start was begun.
    bool Started() const { return started_; }
    // Begun and called back: the store module is free for the run's purchases.
    bool Done() const { return started_ && !busy_; }
    // A recovery was begun and has not called back yet.
    static bool Busy();
    // A store module's answer: "delivered HC x80", "failed after SC x150", "failed".
    static std::string Outcome(bool success, const std::vector<Halvoran::GameBackend::RewardData>* rewards);

    // "paid purchases pending: delivered HC x80; deliveries none: failed", raised when the recovery
    // called back; found says whether it found anything to resume.
    Halvoran::Event<const std::string&, bool>& Finished() { return finished_; }

private:
    void Step();
    void Start(const std::shared_ptr<Halvoran::GameBackend::IBackendStoreService>& store);
    void Recover(const std::shared_ptr<Halvoran::GameBackend::IBackendStoreService>& store);

    std::weak_ptr<Halvoran::GameBackend::IBackendStoreService> store_;
    bool started_ = false;
    bool busy_ = false;
    Halvoran::ScopedSubscription hook_;
    // The products' answer and the restore it starts.
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    bool productsAnswered_ = false;
    bool restoring_ = false;
    bool recovering_ = false;
    Halvoran::LifetimeGuard lifetime_;
    Halvoran::Event<const std::string&, bool> finished_;
};

}  // namespace App
