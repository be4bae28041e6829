#include "platform/android/JavaRuntime.h"

#include <map>
#include <mutex>
#include <utility>

namespace Android {

namespace {

struct Classes {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaInstance>, std::less<>> byName;
};

Classes& TheClasses() {
    static Classes classes;
    return classes;
}

}  // namespace

std::shared_ptr<JavaInstance> JavaRuntime::DefineClass(std::string className) {
    auto definition = std::make_shared<JavaInstance>(className);
    auto& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    classes.byName.insert_or_assign(std::move(className), definition);
    return definition;
}

void JavaRuntime::RemoveClass(std::string_view className) {
    std::shared_ptr<JavaInstance> removed;  // released outside the lock
    auto& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    auto it = classes.byName.find(className);
    if (it == classes.byName.end()) return;
    removed = std::move(it->second);
    classes.byName.erase(it);
}

std::shared_ptr<JavaInstance> JavaRuntime::FindClass(std::string_view className) {
    auto& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    auto it = classes.byName.find(className);
    return it == classes.byName.end() ? nullptr : it->second;
}

void JavaRuntime::RemoveAllClasses() {
    std::map<std::string, std::shared_ptr<JavaInstance>, std::less<>> removed;
    auto& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    removed.swap(classes.byName);
}

}  // namespace Android
