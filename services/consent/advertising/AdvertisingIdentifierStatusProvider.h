#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "services/consent/advertising/AdvertisingIdentifierStatus.h"

namespace Halvoran::Advertisements {

using AdvertisingIdentifierStatusTask = Task<std::shared_ptr<const IAdvertisingIdentifierStatus>>;

// Asks the platform for the advertising identifier, one request at a time: callers that ask
// while a request runs share its answer; nothing is cached, so the next ask asks again.
class AdvertisingIdentifierStatusProvider : public std::enable_shared_from_this<AdvertisingIdentifierStatusProvider> {
public:
    virtual ~AdvertisingIdentifierStatusProvider() = default;

    AdvertisingIdentifierStatusTask GetAdvertisingIdentifierStatus();
    bool IsGettingAdvertisingIdentifierStatus() const { return isGettingAdvertisingIdentifierStatus_; }

    // Completes the running request, on the main thread.
    void OnAdvertisingIdentifierStatusReceived(std::shared_ptr<const IAdvertisingIdentifierStatus> status);

protected:
    AdvertisingIdentifierStatusProvider() = default;
    virtual void RequestAdvertisingIdentifierStatus() = 0;

private:
    bool isGettingAdvertisingIdentifierStatus_ = false;
    std::shared_ptr<TaskCompletionSource<std::shared_ptr<const IAdvertisingIdentifierStatus>>> taskCompletionSource_;
};

// The provider on Android, over the advertisements plug-in.
class AndroidAdvertisingIdentifierStatusProvider : public AdvertisingIdentifierStatusProvider {
public:
    static constexpr const char* AndroidClassName = "com.halvoran.advertisements.NativeAdvertisements";

    AndroidAdvertisingIdentifierStatusProvider() = default;

protected:
    void RequestAdvertisingIdentifierStatus() override;
};

// The listener the advertisements plug-in calls on its own thread; the answer is handed to the
// main thread before it completes the provider's request.
class AndroidAdvertisementsNativeProxy : public ::Android::JavaProxy {
public:
    static constexpr const char* ListenerInterfaceName = "com.halvoran.advertisements.engineproxy.EngineProxyListener";

    explicit AndroidAdvertisementsNativeProxy(std::weak_ptr<AdvertisingIdentifierStatusProvider> provider);

private:
    std::weak_ptr<AdvertisingIdentifierStatusProvider> instanceAdvertisingIdentifierStatusProvider_;
};

}  // namespace Halvoran::Advertisements
