#include "platform/android/plugins/FirebaseRemoteConfigPlugin.h"

#include <utility>
#include <vector>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {


// The plug-in behind a handle the game still holds; gone once the plug-in was uninstalled.
std::shared_ptr<FirebaseRemoteConfigPlugin> Alive(const std::weak_ptr<FirebaseRemoteConfigPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the Firebase Remote Config plug-in is gone");
    return alive;
}

}  // namespace

FirebaseRemoteConfigPlugin::FirebaseRemoteConfigPlugin() : thread_("FirebaseRC") {}

FirebaseRemoteConfigPlugin::~FirebaseRemoteConfigPlugin() = default;

std::shared_ptr<FirebaseRemoteConfigPlugin> FirebaseRemoteConfigPlugin::Install() {
    std::shared_ptr<FirebaseRemoteConfigPlugin> plugin(new FirebaseRemoteConfigPlugin());
    plugin->DefineObject();
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<FirebaseRemoteConfigPlugin> weak = plugin;
    entryClass->DefineMethod(std::string(GetInstanceMethod), [weak](const JavaArgs&) {
        auto alive = Alive(weak);
        std::lock_guard lock(alive->mutex_);
        return JavaValue(alive->object_);
    });
    InstalledPlugin<FirebaseRemoteConfigPlugin>::Exchange(plugin);
    return plugin;
}

void FirebaseRemoteConfigPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<FirebaseRemoteConfigPlugin>::Exchange(nullptr);
}

std::shared_ptr<FirebaseRemoteConfigPlugin> FirebaseRemoteConfigPlugin::Installed() {
    return InstalledPlugin<FirebaseRemoteConfigPlugin>::Get();
}

void FirebaseRemoteConfigPlugin::DefineObject() {
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    std::weak_ptr<FirebaseRemoteConfigPlugin> weak = weak_from_this();

    object->DefineMethod(std::string(SetListenerMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        auto listener = args.empty() ? nullptr : args[0].As<JavaValue::ObjectPtr>();
        std::lock_guard lock(alive->mutex_);
        alive->listener_ = std::move(listener);
        return JavaValue();
    });
    object->DefineMethod(std::string(InitializeMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException: initialize(long) takes one argument");
        const auto interval = args[0].As<std::int64_t>();
        Answer answer;
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(alive->mutex_);
            ++alive->initializeCount_;
            alive->minimumFetchInterval_ = interval;
            answer = alive->initializeAnswer_;
            delay = alive->delay_;
        }
        if (answer == Answer::Succeed) {
            alive->thread_.Post([weak] {
                if (auto plugin = weak.lock()) {
                    {
                        std::lock_guard lock(plugin->mutex_);
                        plugin->initialized_ = true;
                    }
                    plugin->Report(InitializeSucceededCallback);
                }
            }, delay);
        }
        return JavaValue();
    });
    object->DefineMethod(std::string(FetchMethod), [weak](const JavaArgs&) {
        auto alive = Alive(weak);
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(alive->mutex_);
            ++alive->fetchCount_;
            delay = alive->delay_;
        }
        alive->thread_.Post([weak] {
            auto plugin = weak.lock();
            if (!plugin) return;
            std::string_view callback;
            {
                std::lock_guard lock(plugin->mutex_);
                // Fetching before initialization fails, as the native SDK refuses it.
                const Answer answer = plugin->initialized_ ? plugin->fetchAnswer_ : Answer::Fail;
                if (answer == Answer::Silent) return;
                if (answer == Answer::Succeed) plugin->activated_ = plugin->remote_;
                callback = answer == Answer::Succeed ? FetchSucceededCallback : FetchFailedCallback;
            }
            plugin->Report(callback);
        }, delay);
        return JavaValue();
    });
    object->DefineMethod(std::string(GetConfigEntriesMethod), [weak](const JavaArgs&) {
        return JavaValue(Alive(weak)->MakeEntryList());
    });
    object_ = std::move(object);
}

void FirebaseRemoteConfigPlugin::Report(std::string_view callback) {
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener->Call(callback);
}

std::shared_ptr<JavaInstance> FirebaseRemoteConfigPlugin::MakeEntryList() const {
    std::vector<std::shared_ptr<JavaInstance>> entries;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : activated_) {
            auto entry = std::make_shared<JavaInstance>(std::string(ConfigEntryClassName));
            entry->DefineField("key", JavaValue(key));
            entry->DefineField("value", JavaValue(value));
            entries.push_back(std::move(entry));
        }
    }
    auto list = std::make_shared<JavaInstance>(std::string(EntryListClassName));
    const auto size = static_cast<std::int32_t>(entries.size());
    list->DefineMethod("size", [size](const JavaArgs&) { return JavaValue(size); });
    list->DefineMethod("get", [entries = std::move(entries)](const JavaArgs& args) {
        const auto index = args.empty() ? -1 : args[0].As<std::int32_t>();
        if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
            throw JavaException("java.lang.IndexOutOfBoundsException: Index: " + std::to_string(index) +
                                ", Size: " + std::to_string(entries.size()));
        return JavaValue(entries[static_cast<std::size_t>(index)]);
    });
    return list;
}

void FirebaseRemoteConfigPlugin::SetRemoteValue(std::string key, std::string value) {
    std::lock_guard lock(mutex_);
    remote_.insert_or_assign(std::move(key), std::move(value));
}

void FirebaseRemoteConfigPlugin::RemoveRemoteValue(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = remote_.find(std::string(key)); it != remote_.end()) remote_.erase(it);
}

void FirebaseRemoteConfigPlugin::ClearRemoteValues() {
    std::lock_guard lock(mutex_);
    remote_.clear();
}

void FirebaseRemoteConfigPlugin::SetInitializeAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    initializeAnswer_ = answer == Answer::Fail ? Answer::Silent : answer;
}

void FirebaseRemoteConfigPlugin::SetFetchAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    fetchAnswer_ = answer;
}

void FirebaseRemoteConfigPlugin::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

int FirebaseRemoteConfigPlugin::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializeCount_;
}

int FirebaseRemoteConfigPlugin::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetchCount_;
}

std::optional<std::int64_t> FirebaseRemoteConfigPlugin::MinimumFetchInterval() const {
    std::lock_guard lock(mutex_);
    return minimumFetchInterval_;
}

bool FirebaseRemoteConfigPlugin::HasListener() const {
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}

std::map<std::string, std::string> FirebaseRemoteConfigPlugin::ActivatedValues() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

}  // namespace Android::Plugins
