#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/android/JavaObject.h"

namespace Tarvosk::Quillora {

// The SDK's helpers for calls into Android.
class AndroidUtils {
public:
    // A value of a dictionary handed to Android, by its type.
    using Value = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
    using Dictionary = std::map<std::string, Value>;

    // A java.util.HashMap holding each value boxed as its Java class (String, Integer, Long,
    // Float, Double, Boolean).
    static Android::JavaObject CreateJavaMapFromDictionary(const Dictionary& dictionary);
    // An android.os.Bundle filled with the put method of each value's type.
    static Android::JavaObject CreateAndroidBundleFromDictionary(const Dictionary& dictionary);
    // A system property through the device-utilities plug-in; empty text when it is unset. A
    // failure of the plug-in (a JavaException) goes to the caller.
    static std::string GetProp(std::string_view name);
    // There is no storefront on this platform.
    static std::optional<std::string> GetCurrentStorefront() { return std::nullopt; }
};

}  // namespace Tarvosk::Quillora
