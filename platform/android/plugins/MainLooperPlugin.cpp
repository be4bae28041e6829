#include "platform/android/plugins/MainLooperPlugin.h"

#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {

std::shared_ptr<MainLooperPlugin> AliveLooper(const std::weak_ptr<MainLooperPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the main looper is gone");
    return alive;
}

}  // namespace

std::shared_ptr<MainLooperPlugin> MainLooperPlugin::Install() {
    std::shared_ptr<MainLooperPlugin> plugin(new MainLooperPlugin());
    plugin->DefineClasses();
    InstalledPlugin<MainLooperPlugin>::Exchange(plugin);
    return plugin;
}

void MainLooperPlugin::Uninstall() {
    JavaRuntime::RemoveClass(LooperClassName);
    JavaRuntime::RemoveClass(ExceptionClassName);
    InstalledPlugin<MainLooperPlugin>::Exchange(nullptr);
}

std::shared_ptr<MainLooperPlugin> MainLooperPlugin::Installed() { return InstalledPlugin<MainLooperPlugin>::Get(); }

void MainLooperPlugin::DefineClasses() {
    const std::weak_ptr<MainLooperPlugin> weak = weak_from_this();

    auto exceptionClass = JavaRuntime::DefineClass(std::string(ExceptionClassName));
    exceptionClass->DefineMethod(std::string(JavaRuntime::ConstructorName), [](const JavaArgs& args) {
        auto exception = std::make_shared<JavaInstance>(std::string(ExceptionClassName));
        const std::string message = args.empty() ? std::string() : args[0].As<std::string>();
        exception->DefineMethod("getMessage", [message](const JavaArgs&) { return JavaValue(message); });
        return JavaValue(exception);
    });

    auto thread = std::make_shared<JavaInstance>("java.lang.Thread");
    thread->DefineMethod("getName", [](const JavaArgs&) { return JavaValue(MainThreadName); });
    auto handler = std::make_shared<JavaInstance>("java.lang.Thread$UncaughtExceptionHandler");
    handler->DefineMethod("uncaughtException", [weak](const JavaArgs& args) {
        auto alive = AliveLooper(weak);
        if (args.size() != 2 || args[0].IsNull() || args[1].IsNull())
            throw JavaException("java.lang.NullPointerException: uncaughtException takes a thread and a throwable");
        const auto crashed = args[0].As<JavaValue::ObjectPtr>();
        const auto throwable = args[1].As<JavaValue::ObjectPtr>();
        Crash crash{crashed->Call("getName").As<std::string>(), throwable->ClassName(),
                    throwable->Call("getMessage").As<std::string>()};
        alive->Record("uncaughtException(" + crash.message + ")");
        std::lock_guard lock(alive->mutex_);
        alive->crashes_.push_back(std::move(crash));
        return JavaValue();
    });
    thread->DefineMethod("getUncaughtExceptionHandler", [weak, handler](const JavaArgs&) {
        AliveLooper(weak)->Record("getUncaughtExceptionHandler");
        return JavaValue(handler);
    });
    auto looper = std::make_shared<JavaInstance>(std::string(LooperClassName));
    looper->DefineMethod("getThread", [weak, thread](const JavaArgs&) {
        AliveLooper(weak)->Record("getThread");
        return JavaValue(thread);
    });
    auto looperClass = JavaRuntime::DefineClass(std::string(LooperClassName));
    looperClass->DefineMethod("getMainLooper", [weak, looper](const JavaArgs&) {
        AliveLooper(weak)->Record("getMainLooper");
        return JavaValue(looper);
    });
}

std::vector<MainLooperPlugin::Crash> MainLooperPlugin::Crashes() const {
    std::lock_guard lock(mutex_);
    return crashes_;
}

std::vector<std::string> MainLooperPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void MainLooperPlugin::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

}  // namespace Android::Plugins
