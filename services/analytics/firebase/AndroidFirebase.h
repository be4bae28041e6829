#pragma once

// Firebase analytics on Android. Game code never holds this class: it sends through the framework
// service, Core::GetService<Halvoran::Firebase::IFirebaseService>(), whose LogEvent(name,
// parameters) reaches the plug-in as a typed bundle (see LogEvent below).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "framework/firebase/IFirebase.h"
#include "platform/android/JavaObject.h"
#include "services/analytics/firebase/AnalyticsConsentFollower.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::Firebase::Android {

class AndroidFirebase : public IFirebase, public std::enable_shared_from_this<AndroidFirebase> {
public:
    static constexpr const char* PluginClassName = "com.tarvosk.sdk.firebase.core.Analytics";

    // Reached at Initialize, not at construction: the platform object outlives framework restarts.
    struct Environment {
        // Empty: the consent step is skipped and collection stays as the plug-in starts.
        std::function<std::shared_ptr<Consent::IConsentService>()> consentService;
        std::function<bool()> isCoreInitialized;
        std::function<Event<>&()> coreInitializationSucceeded;
        // The device preference store's integer read and write, for LogEventOnce.
        std::function<int(const std::string& key)> getPreferenceInt;
        std::function<void(const std::string& key, int value)> setPreferenceInt;
        // Where the plug-in's app instance id goes (the registered Firebase service); none drops it.
        std::function<std::shared_ptr<IFirebaseAnalytics>()> firebaseService;
    };

    // The environment of the running program (Core and the engine's preference store).
    AndroidFirebase();
    explicit AndroidFirebase(Environment environment);

    bool IsInitialized() const override { return isInitialized_; }
    // Opens the plug-in, asks for the app instance id and applies the Analytics consent once the
    // framework has started; from then on the consent is followed for the rest of the run.
    void Initialize() override;
    void Deinitialize() override;

    void LogEvent(const std::string& eventName) override;
    // The bundle is built in the parameters' order: null -> putString(name, null), 32-bit integers
    // and enumeration values -> putInt, 64-bit -> putLong, float -> putFloat, double ->
    // putDouble, text -> putString, bool -> putBoolean; anything else is left out.
    void LogEvent(const std::string& eventName, const FirebaseEventParameters& parameters) override;
    // Logs the event the first time on this device only (preference "event_<name>_tracked").
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserPropertyString(const std::string& name, const std::string& propertyString) override;
    std::string AppInstanceId() const override { return appInstanceId_; }
    void SetAppInstanceId(std::string appInstanceId) override { appInstanceId_ = std::move(appInstanceId); }

    // The plug-in's answer to getAppInstanceId, on the main thread.
    void OnAppInstanceIdReceived(const std::string& appInstanceId);

private:
    // A static call on the plug-in's class; dropped with a warning while not initialized.
    template <typename... A>
    void CallStatic(std::string_view method, A&&... arguments);
    void ApplyConsent();

    Environment environment_;
    bool isInitialized_ = false;
    std::string appInstanceId_;
    std::optional<::Android::JavaClass> pluginClass_;
    ::Android::JavaObject pluginObject_;
    ScopedSubscription initializationSubscription_;
    AnalyticsConsentFollower consentFollower_;
};

}  // namespace Halvoran::Firebase::Android
