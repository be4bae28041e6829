/*
 * Turns typed C++ dictionaries into the Java containers that Android calls take, and reads system
 * properties through the device-utilities plug-in. The two builders walk the dictionary and let
 * std::visit pick the Java class or put method from the type each value holds. No state is kept
 * between calls.
 */
#include "ads/utilities/AndroidUtils.h"

#include "platform/android/plugins/DeviceUtilitiesPlugin.h"
#include "platform/android/plugins/JavaContainers.h"

namespace Tarvosk::Quillora {

namespace {

// The overloads match each alternative of Value exactly, and that matters: without the bool one,
// true would be promoted to std::int32_t and arrive as an Integer of 1 instead of a Boolean.
Android::JavaObject Boxed(const AndroidUtils::Value& value) {
    struct Box {
        Android::JavaObject operator()(const std::string& v) const { return Android::JavaObject::New("java.lang.String", v); }
        Android::JavaObject operator()(std::int32_t v) const { return Android::JavaObject::New("java.lang.Integer", v); }
        Android::JavaObject operator()(std::int64_t v) const { return Android::JavaObject::New("java.lang.Long", v); }
        Android::JavaObject operator()(float v) const {
            return Android::JavaObject::New("java.lang.Float", static_cast<double>(v));
        }
        Android::JavaObject operator()(double v) const { return Android::JavaObject::New("java.lang.Double", v); }
        Android::JavaObject operator()(bool v) const { return Android::JavaObject::New("java.lang.Boolean", v); }
    };
    return std::visit(Box{}, value);
}

}  // namespace

Android::JavaObject AndroidUtils::CreateJavaMapFromDictionary(const Dictionary& dictionary) {
    auto map = Android::JavaObject::New(Android::Plugins::JavaContainers::HashMapClassName);
    // put takes objects, so primitives are boxed first; an empty dictionary gives an empty map.
    for (const auto& [key, value] : dictionary) map.Call("put", key, Boxed(value));
    return map;
}

Android::JavaObject AndroidUtils::CreateAndroidBundleFromDictionary(const Dictionary& dictionary) {
    auto bundle = Android::JavaObject::New(Android::Plugins::JavaContainers::BundleClassName);
    for (const auto& [key, value] : dictionary) {
        // Holds references to the loop's bundle and key, so it must not outlive the iteration. A 5
        // held as std::int32_t goes to putInt, the same 5 held as std::int64_t to putLong, and the
        // reader must use the getter of that type.
        struct Put {
            Android::JavaObject& bundle;
            const std::string& key;
            void operator()(const std::string& v) const { bundle.Call("putString", key, v); }
            void operator()(std::int32_t v) const { bundle.Call("putInt", key, v); }
            void operator()(std::int64_t v) const { bundle.Call("putLong", key, v); }
            void operator()(float v) const { bundle.Call("putFloat", key, static_cast<double>(v)); }
            void operator()(double v) const { bundle.Call("putDouble", key, v); }
            void operator()(bool v) const { bundle.Call("putBoolean", key, v); }
        };
        std::visit(Put{bundle, key}, value);
    }
    return bundle;
}

std::string AndroidUtils::GetProp(std::string_view name) {
    using Android::Plugins::DeviceUtilitiesPlugin;
    const Android::JavaClass plugin(DeviceUtilitiesPlugin::EntryClassName);
    const auto instance = plugin.GetStatic<Android::JavaObject>(DeviceUtilitiesPlugin::InstanceField);
    return instance.Call<std::string>(DeviceUtilitiesPlugin::GetSystemPropertyMethod, std::string(name));
}

}  // namespace Tarvosk::Quillora
