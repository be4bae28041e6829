#include "platform/android/plugins/PrivacyPopupPlugin.h"

#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"
#include "platform/android/plugins/NativeMessages.h"

namespace Android::Plugins {

namespace {


std::shared_ptr<PrivacyPopupPlugin> AlivePrivacyPopup(const std::weak_ptr<PrivacyPopupPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the privacy popup plug-in is gone");
    return alive;
}

}  // namespace

PrivacyPopupPlugin::PrivacyPopupPlugin() : thread_("PrivacyPopup") {}

PrivacyPopupPlugin::~PrivacyPopupPlugin() = default;

std::shared_ptr<PrivacyPopupPlugin> PrivacyPopupPlugin::Install() {
    std::shared_ptr<PrivacyPopupPlugin> plugin(new PrivacyPopupPlugin());
    plugin->DefineClass();
    InstalledPlugin<PrivacyPopupPlugin>::Exchange(plugin);
    return plugin;
}

void PrivacyPopupPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<PrivacyPopupPlugin>::Exchange(nullptr);
}

std::shared_ptr<PrivacyPopupPlugin> PrivacyPopupPlugin::Installed() {
    return InstalledPlugin<PrivacyPopupPlugin>::Get();
}

void PrivacyPopupPlugin::DefineClass() {
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<PrivacyPopupPlugin> weak = weak_from_this();
    entryClass->DefineMethod(std::string(ConfigureMethod), [weak](const JavaArgs& args) {
        auto alive = AlivePrivacyPopup(weak);
        if (args.size() != 1)
            throw JavaException("java.lang.IllegalArgumentException: ConfigureTosAndPrivacyPolicyPopup takes one argument");
        const bool pause = args[0].As<bool>();
        std::lock_guard lock(alive->mutex_);
        alive->pauseEngine_ = pause;
        alive->calls_.push_back(std::string(ConfigureMethod) + (pause ? " true" : " false"));
        return JavaValue();
    });
    entryClass->DefineMethod(std::string(ShowMethod), [weak](const JavaArgs& args) {
        auto alive = AlivePrivacyPopup(weak);
        if (args.size() != 8)
            throw JavaException("java.lang.IllegalArgumentException: ShowTosAndPrivacyPolicyPopup takes eight strings");
        Popup popup{args[0].As<std::string>(), args[1].As<std::string>(), args[2].As<std::string>(),
                    args[3].As<std::string>(), args[4].As<std::string>(), args[5].As<std::string>(),
                    args[6].As<std::string>(), args[7].As<std::string>()};
        bool closeNow = false;
        {
            std::lock_guard lock(alive->mutex_);
            std::string call(ShowMethod);
            for (const auto& argument : args) call += " \"" + argument.As<std::string>() + "\"";
            alive->calls_.push_back(std::move(call));
            alive->shown_.push_back(std::move(popup));
            alive->open_ = true;
            closeNow = alive->closeAutomatically_;
        }
        if (closeNow) alive->PostClose();
        return JavaValue();
    });
}

bool PrivacyPopupPlugin::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
    }
    PostClose();
    return true;
}

void PrivacyPopupPlugin::PostClose() {
    std::weak_ptr<PrivacyPopupPlugin> weak = weak_from_this();
    thread_.Post([weak] {
        auto plugin = weak.lock();
        if (!plugin) return;
        {
            std::lock_guard lock(plugin->mutex_);
            if (!plugin->open_) return;
            plugin->open_ = false;
        }
        NativeMessages::Send(ReceiverObjectName, PopupClosedMessage, "");
    });
}

void PrivacyPopupPlugin::SetCloseAutomatically(bool closeAutomatically) {
    std::lock_guard lock(mutex_);
    closeAutomatically_ = closeAutomatically;
}

std::optional<bool> PrivacyPopupPlugin::PauseEngine() const {
    std::lock_guard lock(mutex_);
    return pauseEngine_;
}

std::vector<PrivacyPopupPlugin::Popup> PrivacyPopupPlugin::Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

bool PrivacyPopupPlugin::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::vector<std::string> PrivacyPopupPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace Android::Plugins
