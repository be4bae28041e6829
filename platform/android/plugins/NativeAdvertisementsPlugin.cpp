#include "platform/android/plugins/NativeAdvertisementsPlugin.h"

#include <string>
#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {


std::shared_ptr<NativeAdvertisementsPlugin> AliveNativeAds(const std::weak_ptr<NativeAdvertisementsPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the advertisements plug-in is gone");
    return alive;
}

}  // namespace

std::shared_ptr<NativeAdvertisementsPlugin> NativeAdvertisementsPlugin::Install() {
    std::shared_ptr<NativeAdvertisementsPlugin> plugin(new NativeAdvertisementsPlugin());
    plugin->DefineObject();
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<NativeAdvertisementsPlugin> weak = plugin;
    entryClass->DefineMethod(std::string(GetInstanceMethod), [weak](const JavaArgs& args) {
        auto alive = AliveNativeAds(weak);
        std::lock_guard lock(alive->mutex_);
        alive->calls_.push_back(MakePluginCall(std::string(GetInstanceMethod), args));
        return JavaValue(alive->object_);
    });
    InstalledPlugin<NativeAdvertisementsPlugin>::Exchange(plugin);
    return plugin;
}

void NativeAdvertisementsPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<NativeAdvertisementsPlugin>::Exchange(nullptr);
}

std::shared_ptr<NativeAdvertisementsPlugin> NativeAdvertisementsPlugin::Installed() {
    return InstalledPlugin<NativeAdvertisementsPlugin>::Get();
}

void NativeAdvertisementsPlugin::DefineObject() {
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    std::weak_ptr<NativeAdvertisementsPlugin> weak = weak_from_this();
    object->DefineMethod(std::string(SetEngineProxyListenerMethod), [weak](const JavaArgs& args) {
        auto alive = AliveNativeAds(weak);
        auto listener = args.empty() || args[0].IsNull() ? nullptr : args[0].As<JavaValue::ObjectPtr>();
        std::lock_guard lock(alive->mutex_);
        alive->calls_.push_back(MakePluginCall(std::string(SetEngineProxyListenerMethod), args));
        alive->listener_ = std::move(listener);
        return JavaValue();
    });
    object->DefineMethod(std::string(DetermineMethod), [weak](const JavaArgs& args) {
        auto alive = AliveNativeAds(weak);
        AdvertisingInfoAnswer answer;
        std::shared_ptr<JavaInstance> listener;
        {
            std::lock_guard lock(alive->mutex_);
            alive->calls_.push_back(MakePluginCall(std::string(DetermineMethod), args));
            ++alive->requestCount_;
            listener = alive->listener_;
            answer = alive->answers_.Take();
        }
        // Without a listener the plug-in has nobody to tell.
        if (answer.silent || !listener) return JavaValue();
        alive->thread_.Post([listener, answer] {
            listener->Call(AnswerCallback, {JavaValue(answer.id), JavaValue(answer.error), JavaValue(answer.limitAdTracking)});
        }, answer.delay);
        return JavaValue();
    });
    object_ = std::move(object);
}

void NativeAdvertisementsPlugin::SetAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.standing = std::move(answer);
}

void NativeAdvertisementsPlugin::QueueAnswer(AdvertisingInfoAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.queued.push_back(std::move(answer));
}

std::vector<PluginCall> NativeAdvertisementsPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int NativeAdvertisementsPlugin::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requestCount_;
}

}  // namespace Android::Plugins
