/*
 * Asks the Java plug-in for the advertising id and turns its three values into an
 * AdvertisingIdInfo. The fetch passes a listener proxy; the plug-in calls it on its own thread,
 * and the values are posted to the main thread, converted by MakeInfo and given to
 * OnAdvertisingIdInfoReceived. A failed call into Java just writes a log line, so the deadline of
 * the base class is what ends such a request.
 */
#include "services/consent/advertising/AndroidAdvertisingIdService.h"

#include <utility>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaObject.h"

namespace Halvoran::AdvertisingId {

using Consent::ConsentStatus;

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
    Log::InfoFormat("{0}::FetchAdvertisingIdInfo", ClassName());
    try {
        // Each fetch makes a new listener. It holds the service weakly, so an answer that comes
        // after the service is gone does not bring it back.
        auto listener = std::make_shared<AndroidAdvertisingIdNativeProxy>(weak_from_this());
        ::Android::JavaClass(PluginClassName).CallStatic("fetchAdvertisingIdInfo", listener);
    } catch (const ::Android::JavaException& exception) {
        // No plug-in to ask: the request ends at its time-out like one the device never answers.
        Log::ErrorFormat("{0}::FetchAdvertisingIdInfo failed: {1}", ClassName(), exception.Message());
    }
}

AndroidAdvertisingIdNativeProxy::AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService> service)
    : JavaProxy(ListenerInterfaceName), service_(std::move(service)) {
    Implement("AdvertisingIdInfoReceived", [this](const ::Android::JavaArgs& args) {
        // MakeInfo needs all three values, so a call with any other number is refused before they
        // are read by position.
        if (args.size() != 3) throw ::Android::JavaException("java.lang.IllegalArgumentException: three values expected");
        AdvertisingIdInfoReceived(args[0].As<bool>(), args[1].As<std::string>(), args[2].As<std::string>());
    });
}

AdvertisingIdInfo AndroidAdvertisingIdNativeProxy::MakeInfo(bool isLimitAdTrackingEnabled, const std::string& id,
                                                            const std::string& errorMessage) {
    AdvertisingIdInfo info;
    // Set for each answer, including one that carries an error.
    info.IsSupported = true;
    info.Id = id;
    info.ErrorMessage = errorMessage;
    // With id "abc" and no error, a false flag gives Granted and a true flag gives Denied. An
    // empty id with an error gives Unknown whatever the flag says. An empty id without an error
    // still follows the flag, and so does an id that arrives together with an error.
    if (id.empty() && !errorMessage.empty())
        info.ConsentStatus = ConsentStatus::Unknown;
    else
        info.ConsentStatus = isLimitAdTrackingEnabled ? ConsentStatus::Denied : ConsentStatus::Granted;
    return info;
}

void AndroidAdvertisingIdNativeProxy::AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, std::string id,
                                                                std::string errorMessage) const {
    // The lambda owns the weak pointer and both strings, and MakeInfo is static, so nothing here
    // needs the proxy once the call is posted.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [service = service_, isLimitAdTrackingEnabled, id = std::move(id), errorMessage = std::move(errorMessage)] {
            Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                            "AndroidAdvertisingIdNativeProxy", isLimitAdTrackingEnabled, id, errorMessage);
            if (auto alive = service.lock()) alive->OnAdvertisingIdInfoReceived(MakeInfo(isLimitAdTrackingEnabled, id, errorMessage));
        });
}

}  // namespace Halvoran::AdvertisingId
