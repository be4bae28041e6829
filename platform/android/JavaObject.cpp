/*
 * Raises the exception for calls through a released handle and looks up the class behind a
 * JavaClass.
 */
#include "platform/android/JavaObject.h"

#include "platform/android/JavaRuntime.h"

namespace Android {

namespace Detail {
[[noreturn]] void ThrowReleased(std::string_view what) {
    throw JavaException("java.lang.IllegalStateException: the " + std::string(what) + " handle was released");
}
}  // namespace Detail

// An unknown name throws here, so a constructed JavaClass holds a class until it is disposed or
// moved from.
JavaClass::JavaClass(std::string_view className) : class_(JavaRuntime::FindClass(className)) {
    if (!class_) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

}  // namespace Android
