/*
 * Answers the device's country and system-property queries from values set through the plug-in's
 * setters, and logs what was asked. Install builds one Java object with two methods and puts it in
 * a static field of the entry class; a call on it runs a lambda that reaches the plug-in through a
 * weak pointer. Answers, failure flag and call log share one mutex, so a test may change them
 * while the game calls from another thread.
 */
#include "platform/android/plugins/DeviceUtilitiesPlugin.h"

#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {

// Holds the plug-in for the length of a call, so it can't be destroyed under a running lambda; a
// Java object kept longer than the plug-in throws here.
std::shared_ptr<DeviceUtilitiesPlugin> Alive(const std::weak_ptr<DeviceUtilitiesPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the device-utilities plug-in is gone");
    return alive;
}

}  // namespace

std::shared_ptr<DeviceUtilitiesPlugin> DeviceUtilitiesPlugin::Install() {
    std::shared_ptr<DeviceUtilitiesPlugin> plugin(new DeviceUtilitiesPlugin());
    // The plug-in owns the Java object whose lambdas capture it, so a shared capture would form a
    // cycle that is never freed.
    std::weak_ptr<DeviceUtilitiesPlugin> weak = plugin;
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    object->DefineMethod(std::string(GetIsoCountryMethod), [weak](const JavaArgs&) {
        auto alive = Alive(weak);
        // Record locks the same non-recursive mutex, so it must finish before the lock below is
        // taken. A refused call is therefore logged too.
        alive->Record(std::string(GetIsoCountryMethod));
        std::lock_guard lock(alive->mutex_);
        if (alive->failing_) throw JavaException("java.lang.SecurityException: the telephony service refused");
        return JavaValue(alive->isoCountry_);
    });
    object->DefineMethod(std::string(GetSystemPropertyMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException: one property name expected");
        const auto name = args[0].As<std::string>();
        alive->Record(std::string(GetSystemPropertyMethod) + "(" + name + ")");
        std::lock_guard lock(alive->mutex_);
        if (alive->failing_) throw JavaException("java.lang.SecurityException: system properties refused");
        // A lookup with find leaves the map unchanged when the name is unset.
        const auto found = alive->properties_.find(name);
        return JavaValue(found == alive->properties_.end() ? std::string() : found->second);
    });
    plugin->object_ = object;
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    entryClass->DefineField(std::string(InstanceField), JavaValue(object));
    InstalledPlugin<DeviceUtilitiesPlugin>::Exchange(plugin);
    return plugin;
}

void DeviceUtilitiesPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<DeviceUtilitiesPlugin>::Exchange(nullptr);
}

std::shared_ptr<DeviceUtilitiesPlugin> DeviceUtilitiesPlugin::Installed() {
    return InstalledPlugin<DeviceUtilitiesPlugin>::Get();
}

void DeviceUtilitiesPlugin::SetIsoCountry(std::string code) {
    std::lock_guard lock(mutex_);
    isoCountry_ = std::move(code);
}

void DeviceUtilitiesPlugin::SetSystemProperty(std::string name, std::string value) {
    std::lock_guard lock(mutex_);
    properties_.insert_or_assign(std::move(name), std::move(value));
}

void DeviceUtilitiesPlugin::SetFailing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
}

std::vector<std::string> DeviceUtilitiesPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void DeviceUtilitiesPlugin::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

}  // namespace Android::Plugins
