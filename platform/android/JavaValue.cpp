#include "platform/android/JavaValue.h"

#include "platform/android/JavaInstance.h"

namespace Android {

std::string JavaValue::TypeName() const {
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        std::string operator()(const ObjectPtr& object) const { return object->ClassName(); }
    };
    return std::visit(Namer{}, value_);
}

void JavaValue::ThrowCast(std::string_view wanted) const {
    throw JavaException("java.lang.ClassCastException: " + TypeName() + " cannot be cast to " + std::string(wanted));
}

template <>
bool JavaValue::As<bool>() const {
    if (auto v = std::get_if<bool>(&value_)) return *v;
    ThrowCast("boolean");
}

template <>
std::int32_t JavaValue::As<std::int32_t>() const {
    if (auto v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowCast("int");
}

template <>
std::int64_t JavaValue::As<std::int64_t>() const {
    if (auto v = std::get_if<std::int64_t>(&value_)) return *v;
    if (auto v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowCast("long");
}

template <>
double JavaValue::As<double>() const {
    if (auto v = std::get_if<double>(&value_)) return *v;
    if (auto v = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*v);
    if (auto v = std::get_if<std::int32_t>(&value_)) return *v;
    ThrowCast("double");
}

template <>
std::string JavaValue::As<std::string>() const {
    if (auto v = std::get_if<std::string>(&value_)) return *v;
    if (IsNull()) return {};
    ThrowCast("java.lang.String");
}

template <>
JavaValue::ObjectPtr JavaValue::As<JavaValue::ObjectPtr>() const {
    if (auto v = std::get_if<ObjectPtr>(&value_)) return *v;
    if (IsNull()) return nullptr;
    ThrowCast("java.lang.Object");
}

}  // namespace Android
