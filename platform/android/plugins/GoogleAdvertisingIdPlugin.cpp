#include "platform/android/plugins/GoogleAdvertisingIdPlugin.h"

#include <string>
#include <utility>

#include "platform/android/JavaRuntime.h"

namespace Android::Plugins {

namespace {
std::mutex gaidInstallMutex;
std::shared_ptr<GoogleAdvertisingIdPlugin> gaidInstalled;
}  // namespace

std::shared_ptr<GoogleAdvertisingIdPlugin> GoogleAdvertisingIdPlugin::Install() {
    std::shared_ptr<GoogleAdvertisingIdPlugin> plugin(new GoogleAdvertisingIdPlugin());
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<GoogleAdvertisingIdPlugin> weak = plugin;
    entryClass->DefineMethod(std::string(FetchMethod), [weak](const JavaArgs& args) {
        auto alive = weak.lock();
        if (!alive) throw JavaException("java.lang.IllegalStateException: the advertising-id plug-in is gone");
        return alive->Fetch(args);
    });
    std::shared_ptr<GoogleAdvertisingIdPlugin> previous;
    std::lock_guard lock(gaidInstallMutex);
    previous = std::exchange(gaidInstalled, plugin);
    return plugin;
}

void GoogleAdvertisingIdPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    std::shared_ptr<GoogleAdvertisingIdPlugin> previous;
    std::lock_guard lock(gaidInstallMutex);
    previous = std::exchange(gaidInstalled, nullptr);
}

std::shared_ptr<GoogleAdvertisingIdPlugin> GoogleAdvertisingIdPlugin::Installed() {
    std::lock_guard lock(gaidInstallMutex);
    return gaidInstalled;
}

JavaValue GoogleAdvertisingIdPlugin::Fetch(const JavaArgs& args) {
    if (args.size() != 1 || args[0].IsNull())
        throw JavaException("java.lang.IllegalArgumentException: fetchAdvertisingIdInfo takes a listener");
    auto listener = args[0].As<JavaValue::ObjectPtr>();
    AdvertisingInfoAnswer answer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(MakePluginCall(std::string(FetchMethod), args));
        if (queued_.empty()) {
            answer = standing_;
        } else {
            answer = std::move(queued_.front());
            queued_.pop_front();
        }
    }
    if (answer.silent) return JavaValue();
    thread_.Post([listener, answer] {
        listener->Call(AnswerCallback, {JavaValue(answer.limitAdTracking), JavaValue(answer.id), JavaValue(answer.error)});
    }, answer.delay);
    return JavaValue();
}

void GoogleAdvertisingIdPlugin::SetAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    standing_ = std::move(answer);
}

void GoogleAdvertisingIdPlugin::QueueAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(answer));
}

std::vector<PluginCall> GoogleAdvertisingIdPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int GoogleAdvertisingIdPlugin::FetchCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(calls_.size());
}

}  // namespace Android::Plugins
