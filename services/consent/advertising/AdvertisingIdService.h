#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/Event.h"
#include "base/async/Task.h"
#include "base/time/WaitClock.h"
#include "framework/services/CoreService.h"
#include "services/consent/IAdvertisingIdService.h"

namespace Halvoran::AdvertisingId {

// The platform-neutral half of the advertising-id service: one request at a time, shared among
// the callers that ask meanwhile, the cached decision and its change event. A platform derives
// and fetches; its answer comes back through OnAdvertisingIdInfoReceived on the main thread.
class AdvertisingIdService : public CoreService,
                             public IAdvertisingIdService,
                             public std::enable_shared_from_this<AdvertisingIdService> {
public:
    // How long a request waits for the device before it ends with an Unknown record. The
    // consent service waits for this service at start-up, so a silent device must not hold the
    // loading forever.
    static constexpr std::chrono::seconds RequestTimeout{5};
    static constexpr const char* TimeoutErrorMessage = "The device did not answer within 5 s.";

    struct Environment {
        // The clock the time-out waits on: the steady clock unless a test hands in its own.
        std::shared_ptr<WaitClock> clock = WaitClock::Steady();
    };

    ~AdvertisingIdService() override;

    Event<Consent::ConsentStatus>& ConsentStatusChanged() override { return consentStatusChanged_; }
    Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
    Consent::ConsentStatus GetCachedConsentStatus() const override;

    // The device's answer, on the main thread.
    void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);

    bool IsAwaitingNativeResponse() const { return awaitingNativeResponse_; }

protected:
    explicit AdvertisingIdService(Environment environment);

    // The class name the log lines show.
    virtual std::string ClassName() const = 0;
    virtual void FetchAdvertisingIdInfo() = 0;

    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    // Ends the pending request `request` with the time-out record unless it was answered.
    void OnRequestTimedOut(std::uint64_t request);
    void StartDeadline(std::uint64_t request);
    void StopDeadline();

    struct Deadline {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopped = false;
    };

    Environment environment_;
    Event<Consent::ConsentStatus> consentStatusChanged_;
    bool awaitingNativeResponse_ = false;
    std::shared_ptr<TaskCompletionSource<AdvertisingIdInfo>> taskCompletionSource_;
    std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo_;
    std::uint64_t requestNumber_ = 0;
    std::shared_ptr<Deadline> deadline_;
    std::thread deadlineThread_;
};

}  // namespace Halvoran::AdvertisingId
