/*
 * Keeps one table of methods and one of fields, and runs the definition found under a name. One
 * mutex guards both tables. Call and Get copy the definition out under the lock and run the copy
 * after releasing it, so another thread can redefine the name meanwhile without destroying the
 * function being run.
 */
#include "platform/android/JavaInstance.h"

#include <utility>

namespace Android {

JavaInstance::JavaInstance(std::string className) : className_(std::move(className)) {}

JavaValue JavaInstance::Call(std::string_view method, const JavaArgs& args) const {
    Method found;
    {
        std::lock_guard lock(mutex_);
        // The map compares with std::less<>, so the string_view is looked up without building a
        // std::string.
        auto it = methods_.find(method);
        if (it != methods_.end()) found = it->second;
    }
    if (!found) throw JavaException("java.lang.NoSuchMethodError: " + className_ + "." + std::string(method));
    // Outside the lock: a method may call back into this object or define names.
    return found(args);
}

JavaValue JavaInstance::Get(std::string_view field) const {
    Field found;
    {
        std::lock_guard lock(mutex_);
        auto it = fields_.find(field);
        if (it != fields_.end()) found = it->second;
    }
    if (!found) throw JavaException("java.lang.NoSuchFieldError: " + className_ + "." + std::string(field));
    // Outside the lock as well: std::mutex is not recursive, and a field may read another field of
    // this object.
    return found();
}

bool JavaInstance::HasMethod(std::string_view method) const {
    std::lock_guard lock(mutex_);
    return methods_.find(method) != methods_.end();
}

void JavaInstance::DefineMethod(std::string name, Method method) {
    std::lock_guard lock(mutex_);
    methods_.insert_or_assign(std::move(name), std::move(method));
}

void JavaInstance::DefineField(std::string name, Field field) {
    std::lock_guard lock(mutex_);
    fields_.insert_or_assign(std::move(name), std::move(field));
}

void JavaInstance::DefineField(std::string name, JavaValue constant) {
    // The constant is wrapped in a function that returns a copy on each read, so Get has one case
    // to handle. Naming Field selects the overload above.
    DefineField(std::move(name), Field([constant = std::move(constant)] { return constant; }));
}

}  // namespace Android
