#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

// Stand-in of the SDK's native device-utilities plug-in, reached through the Android bridge
// under its entry class:
//   static field instance                -> the one plug-in object
//   getISOCountry()                      -> the device's country, ISO 3166-1 alpha-3 ("DEU")
//   GetAndroidSystemProperty(name)       -> a system property's value, empty text when unset
// Both answer at once (they are plain getters on the device too). Tests script the device and
// read what was asked; a failing plug-in throws a JavaException from every call.
class DeviceUtilitiesPlugin : public std::enable_shared_from_this<DeviceUtilitiesPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.quillora.sdk.utils.DeviceUtils";
    static constexpr std::string_view InstanceField = "instance";
    static constexpr std::string_view GetIsoCountryMethod = "getISOCountry";
    static constexpr std::string_view GetSystemPropertyMethod = "GetAndroidSystemProperty";

    // Puts a new plug-in under its entry class, replacing one installed before.
    static std::shared_ptr<DeviceUtilitiesPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<DeviceUtilitiesPlugin> Installed();

    void SetIsoCountry(std::string code);
    void SetSystemProperty(std::string name, std::string value);
    void SetFailing(bool failing);

    // Every call as "method" or "method(argument)", in order.
    std::vector<std::string> Calls() const;

private:
    DeviceUtilitiesPlugin() = default;
    void Record(std::string call);

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;
    std::string isoCountry_ = "USA";
    std::map<std::string, std::string> properties_;
    bool failing_ = false;
    std::vector<std::string> calls_;
};

}  // namespace Android::Plugins
