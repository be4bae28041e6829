#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

// A Java array as the bridge sees it: an object of class "[L<element class>;" whose elements are
// read and written through the static methods of "java.lang.reflect.Array". Plug-ins that take
// arrays (the billing plug-in's queryInventory) read them with Elements.
class JavaArray : public JavaInstance {
public:
    JavaArray(std::string elementClassName, std::size_t length);

    const std::string& ElementClassName() const { return elementClassName_; }
    std::size_t Length() const;
    // Out of range is a JavaException naming java.lang.ArrayIndexOutOfBoundsException.
    JavaValue At(std::size_t index) const;
    void Set(std::size_t index, JavaValue value);
    std::vector<JavaValue> Elements() const;

private:
    std::string elementClassName_;
    mutable std::mutex mutex_;
    std::vector<JavaValue> elements_;
};

// Defines the two Java classes arrays of strings are made with:
//   java.lang.String:          new String(text) -> the text (a Java String crosses the bridge as text)
//   java.lang.reflect.Array:   static newInstance(elementClass, int length) -> an array of nulls;
//                              elementClass is the class object or its name
//                              static set(array, int index, value), get(array, int index),
//                              getLength(array)
// A plug-in that needs them calls this when it is installed; defining them again is harmless.
void DefineJavaArrayClasses();

inline constexpr std::string_view JavaStringClassName = "java.lang.String";
inline constexpr std::string_view JavaReflectArrayClassName = "java.lang.reflect.Array";

}  // namespace Android::Plugins
