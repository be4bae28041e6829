#include "platform/android/plugins/GoogleAdvertisingIdPlugin.h"

#include <string>
#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {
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
    InstalledPlugin<GoogleAdvertisingIdPlugin>::Exchange(plugin);
    return plugin;
}

void GoogleAdvertisingIdPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<GoogleAdvertisingIdPlugin>::Exchange(nullptr);
}

std::shared_ptr<GoogleAdvertisingIdPlugin> GoogleAdvertisingIdPlugin::Installed() {
    return InstalledPlugin<GoogleAdvertisingIdPlugin>::Get();
}

JavaValue GoogleAdvertisingIdPlugin::Fetch(const JavaArgs& args) {
    if (args.size() != 1 || args[0].IsNull())
        throw JavaException("java.lang.IllegalArgumentException: fetchAdvertisingIdInfo takes a listener");
    auto listener = args[0].As<JavaValue::ObjectPtr>();
    AdvertisingInfoAnswer answer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(MakePluginCall(std::string(FetchMethod), args));
        answer = answers_.Take();
    }
    if (answer.silent) return JavaValue();
    thread_.Post([listener, answer] {
        listener->Call(AnswerCallback, {JavaValue(answer.limitAdTracking), JavaValue(answer.id), JavaValue(answer.error)});
    }, answer.delay);
    return JavaValue();
}

void GoogleAdvertisingIdPlugin::SetAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.standing = std::move(answer);
}

void GoogleAdvertisingIdPlugin::QueueAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.queued.push_back(std::move(answer));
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
