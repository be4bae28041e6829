#include "platform/android/plugins/FirebaseCrashlyticsPlugin.h"

#include <functional>
#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {


void ExpectCrashlyticsArguments(const JavaArgs& args, std::size_t count, std::string_view method) {
    if (args.size() != count)
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes " +
                            std::to_string(count) + " argument(s)");
}

}  // namespace

std::shared_ptr<FirebaseCrashlyticsPlugin> FirebaseCrashlyticsPlugin::Install() {
    std::shared_ptr<FirebaseCrashlyticsPlugin> plugin(new FirebaseCrashlyticsPlugin());
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<FirebaseCrashlyticsPlugin> weak = plugin;
    // Each static method checks its arguments, records the call and then updates the state.
    auto define = [&](std::string_view method, std::size_t count,
                      std::function<void(FirebaseCrashlyticsPlugin&, const JavaArgs&)> apply) {
        entryClass->DefineMethod(std::string(method), [weak, method, count, apply](const JavaArgs& args) {
            auto alive = weak.lock();
            if (!alive) throw JavaException("java.lang.IllegalStateException: the crash-reporting plug-in is gone");
            ExpectCrashlyticsArguments(args, count, method);
            std::lock_guard lock(alive->mutex_);
            alive->calls_.push_back(MakePluginCall(std::string(method), args));
            apply(*alive, args);
            return JavaValue();
        });
    };
    define(SetCustomKeyMethod, 2, [](FirebaseCrashlyticsPlugin& p, const JavaArgs& args) {
        p.keys_.insert_or_assign(args[0].As<std::string>(), PluginArgumentText(args[1]));
    });
    define(LogMessageMethod, 1,
           [](FirebaseCrashlyticsPlugin& p, const JavaArgs& args) { p.messages_.push_back(args[0].As<std::string>()); });
    define(SetUserIdMethod, 1,
           [](FirebaseCrashlyticsPlugin& p, const JavaArgs& args) { p.userId_ = args[0].As<std::string>(); });
    define(LogExceptionMethod, 1,
           [](FirebaseCrashlyticsPlugin& p, const JavaArgs& args) { p.exceptions_.push_back(args[0].As<std::string>()); });
    define(SetCollectionEnabledMethod, 1,
           [](FirebaseCrashlyticsPlugin& p, const JavaArgs& args) { p.collection_.push_back(args[0].As<bool>()); });
    InstalledPlugin<FirebaseCrashlyticsPlugin>::Exchange(plugin);
    return plugin;
}

void FirebaseCrashlyticsPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<FirebaseCrashlyticsPlugin>::Exchange(nullptr);
}

std::shared_ptr<FirebaseCrashlyticsPlugin> FirebaseCrashlyticsPlugin::Installed() {
    return InstalledPlugin<FirebaseCrashlyticsPlugin>::Get();
}

std::vector<PluginCall> FirebaseCrashlyticsPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::map<std::string, std::string> FirebaseCrashlyticsPlugin::CustomKeys() const {
    std::lock_guard lock(mutex_);
    return keys_;
}

std::vector<std::string> FirebaseCrashlyticsPlugin::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> FirebaseCrashlyticsPlugin::Exceptions() const {
    std::lock_guard lock(mutex_);
    return exceptions_;
}

std::optional<std::string> FirebaseCrashlyticsPlugin::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::vector<bool> FirebaseCrashlyticsPlugin::CollectionHistory() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

std::optional<bool> FirebaseCrashlyticsPlugin::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    if (collection_.empty()) return std::nullopt;
    return collection_.back();
}

}  // namespace Android::Plugins
