#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PurchaseStepList.h"
#include "base/Event.h"

namespace Halvoran::InAppPurchases {
class IInAppPurchasesService;
}
namespace Halvoran::GameBackend {
class PlayFabBackendStoreService;
}

namespace App {

class GameStart;
class StartUpRecovery;

// The driver's purchase steps: the game starts as a player starts it, the store module's start-up
// recovery runs, and then the steps run in order: a buy through the store module (the platform's
// purchase, the title's grant of its receipt, the finalization and the delivery), the store's
// stand-in settling a pending payment, the platform's products and restore. Every event of the
// purchase service is printed as it is raised, with the title's answers to the receipts; a step
// waits for the store and the title to have answered all it set going, at most MaxStoreWait of
// wall time, else the run ends with "no answer from store".
class PurchaseStepsRun {
public:
    static constexpr std::chrono::seconds MaxStoreWait{10};
    // The login, the start-up state and the first start's tutorial, as the default run allows.
    static constexpr int MaxStartFrames = 1200;
    // The store answers on its own thread in wall time: a wait gives each frame this much of it.
    static constexpr std::chrono::milliseconds FramePause{2};

    struct Script {
        std::vector<PurchaseStep> steps;
        // The store's answers to the steps' requests come this late.
        std::chrono::milliseconds storeDelay{0};
        // The embedded title's answers to the steps' receipt checks come at least this late.
        std::chrono::milliseconds titleDelay{0};
    };

    // The process's exit code: 0 when every step got its answers.
    static int Run(GameStart& start, StartUpRecovery& recovery, const Script& script);

private:
    explicit PurchaseStepsRun(StartUpRecovery& recovery) : recovery_(recovery) {}

    // Prints the service's and the store module's events from the moment they are there.
    void Watch();
    void Listen(const std::shared_ptr<Halvoran::InAppPurchases::IInAppPurchasesService>& service,
                const std::shared_ptr<Halvoran::GameBackend::PlayFabBackendStoreService>& store);
    // False when the step did not get its answers in time.
    bool RunStep(std::size_t index, const PurchaseStep& step);
    // Runs paced frames until done and the start-up recovery has called back; false after MaxStoreWait.
    bool Await(const std::function<bool()>& done);
    void Show(const std::string& prefix) const;

    StartUpRecovery& recovery_;
    std::weak_ptr<Halvoran::InAppPurchases::IInAppPurchasesService> service_;
    std::weak_ptr<Halvoran::GameBackend::PlayFabBackendStoreService> store_;
    // Counts of the answers a step waits for.
    std::uint64_t purchaseUpdates_ = 0;
    std::uint64_t productAnswers_ = 0;
    std::uint64_t restoreAnswers_ = 0;
    std::uint64_t pendingUpdates_ = 0;
    std::uint64_t storeAnswers_ = 0;
    // The store module's last answer to a buy.
    std::string storeOutcome_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
