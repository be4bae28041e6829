/*
 * Shares one platform query among its callers and brings the plug-in's callback to the main
 * thread. GetAdvertisingIdentifierStatus creates the completion source and then calls the platform
 * hook; OnAdvertisingIdentifierStatusReceived ends the request. On Android the listener builds the
 * status on the plug-in's thread and posts it, while a Java exception ends the request directly,
 * inside the hook.
 */
#include "services/consent/advertising/AdvertisingIdentifierStatusProvider.h"

#include <utility>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"

namespace Halvoran::Advertisements {

AdvertisingIdentifierStatusTask AdvertisingIdentifierStatusProvider::GetAdvertisingIdentifierStatus() {
    if (isGettingAdvertisingIdentifierStatus_ && taskCompletionSource_) return taskCompletionSource_->GetTask();
    isGettingAdvertisingIdentifierStatus_ = true;
    taskCompletionSource_ =
        std::make_shared<TaskCompletionSource<std::shared_ptr<const IAdvertisingIdentifierStatus>>>();
    // Taken before the request, because the Java failure path completes it at once and empties
    // taskCompletionSource_. The caller then gets a task that is already complete.
    auto task = taskCompletionSource_->GetTask();
    RequestAdvertisingIdentifierStatus();
    return task;
}

void AdvertisingIdentifierStatusProvider::OnAdvertisingIdentifierStatusReceived(
    std::shared_ptr<const IAdvertisingIdentifierStatus> status) {
    // Source and flag are both cleared before the result is set, so a continuation that asks again
    // starts a new request instead of joining this one. An answer that finds no request running is
    // dropped.
    auto pending = std::exchange(taskCompletionSource_, nullptr);
    isGettingAdvertisingIdentifierStatus_ = false;
    if (pending) pending->TrySetResult(std::move(status));
}

void AndroidAdvertisingIdentifierStatusProvider::RequestAdvertisingIdentifierStatus() {
    try {
        auto plugin = ::Android::JavaClass(AndroidClassName).CallStatic<::Android::JavaObject>("getInstance");
        // The listener gets a weak pointer, so a plug-in that holds on to the listener does not
        // keep the provider alive. The provider must be owned by a std::shared_ptr, or the pointer
        // is empty and the plug-in's answer is dropped.
        auto listener = std::make_shared<AndroidAdvertisementsNativeProxy>(weak_from_this());
        // Set before determineAdvertisingInfo, so the answer has a listener to reach.
        plugin.Call("setEngineProxyListener", listener);
        plugin.Call("determineAdvertisingInfo");
    } catch (const ::Android::JavaException& exception) {
        // Without the plug-in nobody will answer: the request ends now with the error, so that
        // its callers are not left waiting.
        Log::ErrorFormat("AndroidAdvertisingIdentifierStatusProvider::RequestAdvertisingIdentifierStatus failed: {0}",
                         exception.Message());
        // Reported as unsupported with an empty identifier, unlike the listener's statuses, which
        // are marked supported even when they carry an error message.
        OnAdvertisingIdentifierStatusReceived(
            std::make_shared<AdvertisingIdentifierStatus>("", exception.Message(), false));
    }
}

AndroidAdvertisementsNativeProxy::AndroidAdvertisementsNativeProxy(
    std::weak_ptr<AdvertisingIdentifierStatusProvider> provider)
    : JavaProxy(ListenerInterfaceName), instanceAdvertisingIdentifierStatusProvider_(std::move(provider)) {
    Implement("onAdvertisingIdentifierStatusReceived", [this](const ::Android::JavaArgs& args) {
        // Checked before the values are read by position.
        if (args.size() != 3) throw ::Android::JavaException("java.lang.IllegalArgumentException: three values expected");
        // The limit-tracking flag (third) is not part of the status.
        auto status = std::make_shared<AdvertisingIdentifierStatus>(args[0].As<std::string>(), args[1].As<std::string>(), true);
        // Captures copies of the weak pointer and the status rather than this, so the posted call
        // does not depend on the proxy still existing.
        Utility::ThreadUtility::ExecuteOnMainThread([provider = instanceAdvertisingIdentifierStatusProvider_, status] {
            if (auto alive = provider.lock()) alive->OnAdvertisingIdentifierStatusReceived(status);
        });
    });
}

}  // namespace Halvoran::Advertisements
