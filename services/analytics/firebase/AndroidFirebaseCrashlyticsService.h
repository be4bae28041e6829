#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/CoreService.h"
#include "platform/android/JavaObject.h"
#include "services/analytics/firebase/AnalyticsConsentFollower.h"
#include "services/analytics/firebase/IFirebaseCrashlyticsService.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::Firebase::Android {

// Crash reporting on Android, over the crash-reporting plug-in's static calls. Collection follows
// the Analytics consent for the whole run; a forced switch-off (node "firebaseWrapperConfig")
// wins over both the consent and callers.
class AndroidFirebaseCrashlyticsService : public CoreService, public IFirebaseCrashlyticsService {
public:
    static constexpr const char* PluginClassName = "com.tarvosk.sdk.firebase.FCrashlytics";

    struct Environment {
        // Empty or none: collection stays as the plug-in starts.
        std::function<std::shared_ptr<Consent::IConsentService>()> consentService;
    };

    explicit AndroidFirebaseCrashlyticsService(Environment environment) : environment_(std::move(environment)) {}

    using IFirebaseCrashlyticsService::SetCustomKey;
    void SetCustomKey(const std::string& name, const std::string& value) override;
    void SetCustomKey(const std::string& name, std::int32_t value) override;
    void SetCustomKey(const std::string& name, float value) override;
    void SetCustomKey(const std::string& name, bool value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::string& exception) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;
    void ForceCollectionDisabled(bool forced) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    template <typename... A>
    void CallStatic(std::string_view method, A&&... arguments);
    void SendCollectionEnabled(bool enabled);

    Environment environment_;
    std::optional<::Android::JavaClass> pluginClass_;
    AnalyticsConsentFollower consentFollower_;
    // The Analytics decision last applied; none while Unknown.
    std::optional<bool> consented_;
    bool forcedOff_ = false;
};

}  // namespace Halvoran::Firebase::Android
