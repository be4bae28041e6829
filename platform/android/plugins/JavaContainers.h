#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaObject.h"

namespace Android::Plugins {

// Stand-ins of the Java containers and boxed values that calls into the platform take:
//   new java.util.HashMap(), map.put(key, value), map.get(key), map.size()
//   new android.os.Bundle(), bundle.putString / putInt / putLong / putFloat / putDouble /
//       putBoolean(key, value), bundle.get(key), bundle.size()
//   new java.lang.String / Integer / Long / Float / Double / Boolean(value), box.toString()
// On a device these are the platform's own classes; here they are defined once, for the
// process, and tests read what was put in.
class JavaContainers {
public:
    static constexpr std::string_view HashMapClassName = "java.util.HashMap";
    static constexpr std::string_view BundleClassName = "android.os.Bundle";

    // Defines the classes; again, nothing changes. Uninstall removes them.
    static void Install();
    static void Uninstall();

    // What a map or bundle holds, in key order, as "key=type:value" (the type is the boxed
    // value's class for a map and the put method's kind for a bundle: "key=int:5").
    static std::vector<std::string> Contents(const JavaObject& container);
};

}  // namespace Android::Plugins
