#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/plugins/PluginCall.h"

namespace Android::Plugins {

// Stand-in of the crash-reporting plug-in, reached through the Android bridge by static calls:
//   setCustomKey(String, String | int | double | boolean), logMessage(String), setUserId(String),
//   logException(String), setCrashlyticsCollectionEnabled(boolean)
// Nothing answers. Every call is recorded.
class FirebaseCrashlyticsPlugin {
public:
    static constexpr std::string_view EntryClassName = "com.tarvosk.sdk.firebase.FCrashlytics";
    static constexpr std::string_view SetCustomKeyMethod = "setCustomKey";
    static constexpr std::string_view LogMessageMethod = "logMessage";
    static constexpr std::string_view SetUserIdMethod = "setUserId";
    static constexpr std::string_view LogExceptionMethod = "logException";
    static constexpr std::string_view SetCollectionEnabledMethod = "setCrashlyticsCollectionEnabled";

    static std::shared_ptr<FirebaseCrashlyticsPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<FirebaseCrashlyticsPlugin> Installed();

    std::vector<PluginCall> Calls() const;
    // Each key's last value as text.
    std::map<std::string, std::string> CustomKeys() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Exceptions() const;
    std::optional<std::string> UserId() const;
    // Every setCrashlyticsCollectionEnabled value, in order; the last is the plug-in's state.
    std::vector<bool> CollectionHistory() const;
    std::optional<bool> CollectionEnabled() const;

private:
    FirebaseCrashlyticsPlugin() = default;

    mutable std::mutex mutex_;
    std::vector<PluginCall> calls_;
    std::map<std::string, std::string> keys_;
    std::vector<std::string> messages_;
    std::vector<std::string> exceptions_;
    std::optional<std::string> userId_;
    std::vector<bool> collection_;
};

}  // namespace Android::Plugins
