#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"
#include "platform/android/plugins/PluginCall.h"

namespace Android::Plugins {

// One value put into an "android.os.Bundle": the put method's type ("String", "Int", "Long",
// "Float", "Double", "Boolean"), the key and the value as text ("null" for a null text).
struct BundleEntry {
    std::string Type;
    std::string Key;
    std::string Value;
    friend bool operator==(const BundleEntry&, const BundleEntry&) = default;
};

// The platform's "android.os.Bundle": keeps what was put into it, in order.
class AndroidBundle : public JavaInstance {
public:
    static constexpr std::string_view ClassName = "android.os.Bundle";
    AndroidBundle();
    std::vector<BundleEntry> Entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<BundleEntry> entries_;
};

// Stand-in of the Firebase analytics plug-in, reached through the Android bridge:
//   static logEvent(name) / logEvent(name, Bundle), setConsent(boolean), setUserId(String),
//   setUserProperty(String name, String value), getInstance() -> the plug-in object with
//   setEngineProxyListener(listener) and getAppInstanceId(), which answers later, on the plug-in
//   thread, with the listener's AppInstanceIdReceived(String).
// Installing it also defines "android.os.Bundle". Every call is recorded; events keep their
// bundles' entries.
class FirebaseAnalyticsPlugin : public std::enable_shared_from_this<FirebaseAnalyticsPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.tarvosk.sdk.firebase.core.Analytics";
    static constexpr std::string_view ListenerInterfaceName = "com.tarvosk.sdk.firebase.core.EngineProxyListener";
    static constexpr std::string_view LogEventMethod = "logEvent";
    static constexpr std::string_view SetConsentMethod = "setConsent";
    static constexpr std::string_view SetUserIdMethod = "setUserId";
    static constexpr std::string_view SetUserPropertyMethod = "setUserProperty";
    static constexpr std::string_view GetInstanceMethod = "getInstance";
    static constexpr std::string_view SetEngineProxyListenerMethod = "setEngineProxyListener";
    static constexpr std::string_view GetAppInstanceIdMethod = "getAppInstanceId";
    static constexpr std::string_view AppInstanceIdCallback = "AppInstanceIdReceived";

    struct LoggedEvent {
        std::string Name;
        // Absent for logEvent(name).
        std::optional<std::vector<BundleEntry>> Parameters;
        friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
    };

    static std::shared_ptr<FirebaseAnalyticsPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<FirebaseAnalyticsPlugin> Installed();

    void SetAppInstanceId(std::string id);
    // Silent: getAppInstanceId never answers.
    void SetAppInstanceIdSilent(bool silent);
    void SetAnswerDelay(std::chrono::milliseconds delay);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

    std::vector<PluginCall> Calls() const;
    std::vector<LoggedEvent> Events() const;
    // Every setConsent value, in order; the last is the plug-in's state.
    std::vector<bool> ConsentHistory() const;
    std::optional<bool> Consent() const;
    std::optional<std::string> UserId() const;
    std::optional<std::string> UserProperty(const std::string& name) const;

private:
    FirebaseAnalyticsPlugin() : thread_("FirebaseA") {}
    void DefineClass();
    void DefineObject();
    void Record(std::string_view method, const JavaArgs& args);

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;
    std::shared_ptr<JavaInstance> listener_;
    std::string appInstanceId_ = "f1a2b3c4d5e6f708";
    bool silent_ = false;
    std::chrono::milliseconds delay_{0};
    std::vector<PluginCall> calls_;
    std::vector<LoggedEvent> events_;
    std::vector<bool> consent_;
    std::optional<std::string> userId_;
    std::vector<std::pair<std::string, std::string>> properties_;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
