#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/android/JavaInstance.h"
#include "platform/android/JavaValue.h"

namespace Android {

class JavaObject;

namespace Detail {
[[noreturn]] void ThrowReleased(std::string_view what);
template <typename A>
JavaValue ToJava(A&& argument);
template <typename R>
R FromJava(const JavaValue& value);
}  // namespace Detail

// The game's handle of an object of the Java side: instance calls by method name and field
// reads by name. Copies share the object; Dispose releases this handle's reference, after which
// every call through it is a JavaException (the object lives on while others hold it).
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}
    // A value that is an object (or null: an empty handle); any other value is a JavaException.
    explicit JavaObject(const JavaValue& value) : instance_(value.As<JavaValue::ObjectPtr>()) {}

    // new className(arguments...): the class's constructor. An unknown class is a JavaException
    // naming java.lang.ClassNotFoundException.
    template <typename... A>
    static JavaObject New(std::string_view className, A&&... arguments);

    explicit operator bool() const { return instance_ != nullptr; }
    const std::string& ClassName() const { return Target().ClassName(); }

    // R is void, a value type of JavaValue::As, JavaValue or JavaObject.
    template <typename R = void, typename... A>
    R Call(std::string_view method, A&&... arguments) const {
        return Detail::FromJava<R>(Target().Call(method, JavaArgs{Detail::ToJava(std::forward<A>(arguments))...}));
    }
    template <typename T>
    T Get(std::string_view field) const {
        return Detail::FromJava<T>(Target().Get(field));
    }

    void Dispose() { instance_.reset(); }

    const std::shared_ptr<JavaInstance>& Instance() const { return instance_; }
    JavaValue ToValue() const { return JavaValue(instance_); }

private:
    const JavaInstance& Target() const {
        if (!instance_) Detail::ThrowReleased("object");
        return *instance_;
    }

    std::shared_ptr<JavaInstance> instance_;
};

// The game's handle of a Java class, found by name: static calls and static field reads.
class JavaClass {
public:
    // An unknown class is a JavaException naming java.lang.ClassNotFoundException.
    explicit JavaClass(std::string_view className);

    explicit operator bool() const { return class_ != nullptr; }
    const std::string& ClassName() const { return Target().ClassName(); }

    template <typename R = void, typename... A>
    R CallStatic(std::string_view method, A&&... arguments) const {
        return Detail::FromJava<R>(Target().Call(method, JavaArgs{Detail::ToJava(std::forward<A>(arguments))...}));
    }
    template <typename T>
    T GetStatic(std::string_view field) const {
        return Detail::FromJava<T>(Target().Get(field));
    }

    void Dispose() { class_.reset(); }

private:
    const JavaInstance& Target() const {
        if (!class_) Detail::ThrowReleased("class");
        return *class_;
    }

    std::shared_ptr<JavaInstance> class_;
};

namespace Detail {

template <typename A>
JavaValue ToJava(A&& argument) {
    if constexpr (std::is_same_v<std::remove_cvref_t<A>, JavaObject>)
        return argument.ToValue();
    else
        return JavaValue(std::forward<A>(argument));
}

template <typename R>
R FromJava(const JavaValue& value) {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_same_v<R, JavaValue>)
        return value;
    else if constexpr (std::is_same_v<R, JavaObject>)
        return JavaObject(value);
    else
        return value.As<R>();
}

}  // namespace Detail

template <typename... A>
JavaObject JavaObject::New(std::string_view className, A&&... arguments) {
    return JavaClass(className).CallStatic<JavaObject>("<init>", std::forward<A>(arguments)...);
}

}  // namespace Android
