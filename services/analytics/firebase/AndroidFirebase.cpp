/*
 * Connects the framework's analytics calls to a Java plug-in. Initialize opens the plug-in's class
 * and object, after which events, user data and consent go out as static calls on the class. The
 * app instance id comes back the other way, from a listener on the plug-in's thread through the
 * main thread to the registered Firebase service. An engaged pluginClass_ is what lets a send
 * through; before Initialize and after Deinitialize sends are dropped with a warning.
 */
#include "services/analytics/firebase/AndroidFirebase.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include "framework/Core.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/PlayerPrefs.h"

namespace Halvoran::Firebase::Android {

namespace {

constexpr const char* ListenerInterfaceName = "com.tarvosk.sdk.firebase.core.EngineProxyListener";

// The listener the plug-in calls on its own thread; the id is handed to the main thread before
// it is stored, like every other plug-in answer.
class AndroidFirebaseNativeProxy : public ::Android::JavaProxy {
public:
    // The listener holds the object weakly, so it does not keep it alive; an answer that arrives
    // after the object is gone is dropped at the lock on the main thread.
    explicit AndroidFirebaseNativeProxy(std::weak_ptr<AndroidFirebase> firebase) : JavaProxy(ListenerInterfaceName) {
        Implement("AppInstanceIdReceived", [firebase = std::move(firebase)](const ::Android::JavaArgs& args) {
            auto id = args.empty() ? std::string() : args[0].As<std::string>();
            Utility::ThreadUtility::ExecuteOnMainThread([firebase, id = std::move(id)] {
                if (auto alive = firebase.lock()) alive->OnAppInstanceIdReceived(id);
            });
        });
    }
};

AndroidFirebase::Environment ProgramEnvironment() {
    // Each entry looks its partner up when called, so building the environment touches neither
    // Core nor the preference store.
    return {
        .consentService = [] { return Core::GetService<Consent::IConsentService>(); },
        .isCoreInitialized = [] { return Core::IsInitialized(); },
        .coreInitializationSucceeded = []() -> Event<>& { return Core::InitializationSucceeded(); },
        .getPreferenceInt = [](const std::string& key) { return ::Engine::PlayerPrefs::GetInt(key); },
        .setPreferenceInt = [](const std::string& key, int value) { ::Engine::PlayerPrefs::SetInt(key, value); },
        .firebaseService = []() -> std::shared_ptr<IFirebaseAnalytics> { return Core::GetService<IFirebaseService>(); },
    };
}

}  // namespace

AndroidFirebase::AndroidFirebase() : AndroidFirebase(ProgramEnvironment()) {}

AndroidFirebase::AndroidFirebase(Environment environment) : environment_(std::move(environment)) {}

void AndroidFirebase::Initialize() {
    if (isInitialized_) return;
    pluginClass_.emplace(PluginClassName);
    pluginObject_ = pluginClass_->CallStatic<::Android::JavaObject>("getInstance");
    // The listener is set before the id is asked for, as the answer comes through it.
    // weak_from_this needs this object to be owned by a shared_ptr; otherwise the pointer is empty
    // and the id goes nowhere.
    pluginObject_.Call("setEngineProxyListener", std::make_shared<AndroidFirebaseNativeProxy>(weak_from_this()));
    pluginObject_.Call("getAppInstanceId");
    // Without isCoreInitialized the framework counts as started. When it returns false,
    // coreInitializationSucceeded must be set, as it is called without a test.
    if (!environment_.isCoreInitialized || environment_.isCoreInitialized()) {
        ApplyConsent();
    } else {
        initializationSubscription_ = environment_.coreInitializationSucceeded().Subscribe([this] {
            // The subscription serves once: a further success event must not start the follower
            // again.
            initializationSubscription_.Reset();
            ApplyConsent();
        });
    }
    // Set last, after ApplyConsent may already have sent a consent value. That send gets through
    // because CallStatic tests pluginClass_ and not this flag.
    isInitialized_ = true;
}

void AndroidFirebase::Deinitialize() {
    isInitialized_ = false;
    initializationSubscription_.Reset();
    // Stopped before the class is closed, so no consent change is sent to a closed plug-in.
    consentFollower_.Stop();
    pluginObject_.Dispose();
    pluginClass_.reset();
}

void AndroidFirebase::ApplyConsent() {
    auto consentService = environment_.consentService ? environment_.consentService() : nullptr;
    if (!consentService) {
        Log::Warning("AndroidFirebase: no consent service; analytics collection stays as the plug-in starts.");
        return;
    }
    consentFollower_.Start(consentService, [this](bool granted) { SetConsent(granted); });
}

void AndroidFirebase::OnAppInstanceIdReceived(const std::string& appInstanceId) {
    // The id goes to the registered service; this object's own appInstanceId_ changes only through
    // SetAppInstanceId.
    auto service = environment_.firebaseService ? environment_.firebaseService() : nullptr;
    if (service) service->SetAppInstanceId(appInstanceId);
}

template <typename... A>
void AndroidFirebase::CallStatic(std::string_view method, A&&... arguments) {
    if (!pluginClass_) {
        Log::WarningFormat("AndroidFirebase::{0} dropped: Firebase is not initialized.", method);
        return;
    }
    pluginClass_->CallStatic(method, std::forward<A>(arguments)...);
}

void AndroidFirebase::LogEvent(const std::string& eventName) { CallStatic("logEvent", eventName); }

void AndroidFirebase::LogEvent(const std::string& eventName, const FirebaseEventParameters& parameters) {
    // Tested here as well as in CallStatic, so that no Java bundle is built for an event that
    // would be dropped.
    if (!pluginClass_) {
        Log::WarningFormat("AndroidFirebase::{0} dropped: Firebase is not initialized.", "LogEvent");
        return;
    }
    auto bundle = ::Android::JavaObject::New("android.os.Bundle");
    for (const auto& [name, argument] : parameters) {
        // The type held picks the put method, but integers are all held as std::int64_t, so their
        // first width is asked of the argument: 7 from a 4-byte integer goes to putInt, 7 from an
        // 8-byte one to putLong.
        std::visit(
            [&, &name = name, &argument = argument](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, Text::FormatArg::Null>) {
                    bundle.Call("putString", name, nullptr);
                } else if constexpr (std::is_same_v<V, bool>) {
                    bundle.Call("putBoolean", name, value);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    // 32-bit integers and enumeration values over them go as int, wider ones as long.
                    if (argument.IntegerBytes() <= 4)
                        bundle.Call("putInt", name, static_cast<std::int32_t>(value));
                    else
                        bundle.Call("putLong", name, value);
                } else if constexpr (std::is_same_v<V, double>) {
                    // value is a double in both cases; only the method name carries the width.
                    bundle.Call(argument.IsSingle() ? "putFloat" : "putDouble", name, value);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    bundle.Call("putString", name, value);
                }
                // Unsigned numbers and formatted objects have no bundle type: left out.
            },
            argument.Get());
    }
    pluginClass_->CallStatic("logEvent", eventName, bundle);
}

void AndroidFirebase::LogEventOnce(const std::string& eventName) {
    const auto key = "event_" + eventName + "_tracked";
    if (environment_.getPreferenceInt && environment_.getPreferenceInt(key) != 0) return;
    // The mark is written before the send and the send's outcome is not checked, so call this
    // after Initialize. The event "first_win" uses the key "event_first_win_tracked".
    if (environment_.setPreferenceInt) environment_.setPreferenceInt(key, 1);
    LogEvent(eventName);
}

// The consent follower calls this too, so a value set by a caller lasts until the next Analytics
// decision.
void AndroidFirebase::SetConsent(bool hasConsent) { CallStatic("setConsent", hasConsent); }
void AndroidFirebase::SetUserId(const std::string& userId) { CallStatic("setUserId", userId); }
void AndroidFirebase::SetUserPropertyString(const std::string& name, const std::string& propertyString) {
    CallStatic("setUserProperty", name, propertyString);
}

}  // namespace Halvoran::Firebase::Android
