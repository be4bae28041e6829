#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/ExceptionTypes.h"

namespace Android {

// What the Java side throws across the bridge (a missing class, method or field, a value of the
// wrong type, a call through a released handle). The message starts with the Java exception's
// class, as the platform reports it.
class JavaException : public Halvoran::Exception {
public:
    using Exception::Exception;
    std::string_view TypeName() const override { return "Android.JavaException"; }
    [[noreturn]] void Rethrow() const override { throw *this; }
};

class JavaInstance;

// One value crossing the bridge: an argument, a result or a field. Java's null, its primitives
// boolean, int, long and double, a string, or an object of the Java side (a listener proxy of
// ours is such an object too).
class JavaValue {
public:
    using ObjectPtr = std::shared_ptr<JavaInstance>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(const char* value) : value_(std::string(value ? value : "")) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    template <typename T>
        requires std::is_base_of_v<JavaInstance, T>
    JavaValue(std::shared_ptr<T> object) {
        if (object) value_ = ObjectPtr(std::move(object));
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value as T. Integers widen (int to long, either to double) as Java's calls do; a
    // string or an object may be null (an empty text, an empty pointer); any other mismatch is a
    // JavaException naming java.lang.ClassCastException.
    template <typename T>
    T As() const;

    // The Java type of the value, for messages: "null", "int", "java.lang.String", the object's class.
    std::string TypeName() const;

private:
    [[noreturn]] void ThrowCast(std::string_view wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, ObjectPtr> value_;
};

using JavaArgs = std::vector<JavaValue>;

template <>
bool JavaValue::As<bool>() const;
template <>
std::int32_t JavaValue::As<std::int32_t>() const;
template <>
std::int64_t JavaValue::As<std::int64_t>() const;
template <>
double JavaValue::As<double>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
JavaValue::ObjectPtr JavaValue::As<JavaValue::ObjectPtr>() const;

}  // namespace Android
