#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaInstance.h"

namespace Android {

// The Java classes the bridge can reach by name. On a device they come from the installed
// package; here the plug-in stand-ins define theirs (tests define their own). A class is one
// object holding its static methods and fields; its constructor is the static method "<init>".
class JavaRuntime {
public:
    static constexpr std::string_view ConstructorName = "<init>";

    // A new, empty class of that name, replacing one defined before.
    static std::shared_ptr<JavaInstance> DefineClass(std::string className);
    static void RemoveClass(std::string_view className);
    // Null when no class has that name.
    static std::shared_ptr<JavaInstance> FindClass(std::string_view className);
    static void RemoveAllClasses();
};

}  // namespace Android
