#include "platform/android/plugins/JavaArrays.h"

#include <cstdint>
#include <utility>

#include "platform/android/JavaRuntime.h"

namespace Android::Plugins {

namespace {

std::shared_ptr<JavaArray> ArrayArgument(const JavaArgs& args, std::string_view method) {
    auto object = args.empty() ? nullptr : args[0].As<JavaValue::ObjectPtr>();
    if (!object) throw JavaException("java.lang.NullPointerException: Array." + std::string(method) + " of null");
    auto array = std::dynamic_pointer_cast<JavaArray>(object);
    if (!array) throw JavaException("java.lang.IllegalArgumentException: Argument is not an array");
    return array;
}

std::size_t IndexArgument(const JavaArgs& args) {
    if (args.size() < 2) throw JavaException("java.lang.IllegalArgumentException: an index is needed");
    const auto index = args[1].As<std::int32_t>();
    if (index < 0) throw JavaException("java.lang.ArrayIndexOutOfBoundsException: " + std::to_string(index));
    return static_cast<std::size_t>(index);
}

}  // namespace

JavaArray::JavaArray(std::string elementClassName, std::size_t length)
    : JavaInstance("[L" + elementClassName + ";"), elementClassName_(std::move(elementClassName)), elements_(length) {}

std::size_t JavaArray::Length() const {
    std::lock_guard lock(mutex_);
    return elements_.size();
}

JavaValue JavaArray::At(std::size_t index) const {
    std::lock_guard lock(mutex_);
    if (index >= elements_.size())
        throw JavaException("java.lang.ArrayIndexOutOfBoundsException: Index " + std::to_string(index) +
                            " out of bounds for length " + std::to_string(elements_.size()));
    return elements_[index];
}

void JavaArray::Set(std::size_t index, JavaValue value) {
    std::lock_guard lock(mutex_);
    if (index >= elements_.size())
        throw JavaException("java.lang.ArrayIndexOutOfBoundsException: Index " + std::to_string(index) +
                            " out of bounds for length " + std::to_string(elements_.size()));
    if (elementClassName_ == JavaStringClassName && !value.IsNull() && value.TypeName() != JavaStringClassName)
        throw JavaException("java.lang.IllegalArgumentException: array element type mismatch");
    elements_[index] = std::move(value);
}

std::vector<JavaValue> JavaArray::Elements() const {
    std::lock_guard lock(mutex_);
    return elements_;
}

void DefineJavaArrayClasses() {
    auto stringClass = JavaRuntime::DefineClass(std::string(JavaStringClassName));
    stringClass->DefineMethod(std::string(JavaRuntime::ConstructorName), [](const JavaArgs& args) {
        return JavaValue(args.empty() ? std::string() : args[0].As<std::string>());
    });

    auto arrayClass = JavaRuntime::DefineClass(std::string(JavaReflectArrayClassName));
    arrayClass->DefineMethod("newInstance", [](const JavaArgs& args) {
        if (args.size() != 2) throw JavaException("java.lang.IllegalArgumentException: newInstance(Class, int)");
        std::string element;
        if (args[0].TypeName() == JavaStringClassName)
            element = args[0].As<std::string>();
        else if (auto object = args[0].As<JavaValue::ObjectPtr>())
            element = object->ClassName();
        if (element.empty()) throw JavaException("java.lang.NullPointerException: newInstance without a class");
        const auto length = args[1].As<std::int32_t>();
        if (length < 0) throw JavaException("java.lang.NegativeArraySizeException: " + std::to_string(length));
        return JavaValue(std::make_shared<JavaArray>(std::move(element), static_cast<std::size_t>(length)));
    });
    arrayClass->DefineMethod("set", [](const JavaArgs& args) {
        auto array = ArrayArgument(args, "set");
        const auto index = IndexArgument(args);
        array->Set(index, args.size() > 2 ? args[2] : JavaValue());
        return JavaValue();
    });
    arrayClass->DefineMethod("get", [](const JavaArgs& args) {
        auto array = ArrayArgument(args, "get");
        return array->At(IndexArgument(args));
    });
    arrayClass->DefineMethod("getLength", [](const JavaArgs& args) {
        return JavaValue(static_cast<std::int32_t>(ArrayArgument(args, "getLength")->Length()));
    });
}

}  // namespace Android::Plugins
