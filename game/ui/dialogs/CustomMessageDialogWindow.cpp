/*
 * Runs the message dialog on pooled windows and delivers one answer per show. A call on the pool
 * origin is passed to another instance: a show to a new one, a press or a hide to the newest open
 * one. The instance that shows keeps the callback in showCallback. ButtonPressed and Hide both go
 * through ProcessButtonAction, which empties it, so whichever comes second finds nothing left to
 * report.
 */
#include "game/ui/dialogs/CustomMessageDialogWindow.h"

#include <cstddef>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game {

using Halvoran::Localization::LocalizedText;

void CustomMessageDialogWindow::Show(const std::string& titleKey, const std::string& messageKey,
                                     const std::vector<std::string>& buttonKeys) {
    Show(titleKey, messageKey, buttonKeys, ButtonCallback{});
}

void CustomMessageDialogWindow::Show(const std::string& titleKey, const std::string& messageKey,
                                     const std::vector<std::string>& buttonKeys, ButtonCallback callback) {
    MessageDialogContent content;
    content.titleContent = std::make_shared<LocalizedText>(titleKey);
    content.textContent = std::make_shared<LocalizedText>(messageKey);
    // The order of the keys gives the indices: a press on the button captioned by buttonKeys[1]
    // reports 1. With two keys the view shows its first two buttons and hides any others.
    for (const auto& buttonKey : buttonKeys)
        content.buttonsContent.push_back(std::make_shared<LocalizedText>(buttonKey));
    // The wrapper closes the instance that shows this dialog: going through the origin would
    // close its newest instance, another dialog when several are open.
    auto instance = InstanceForShow();
    // The nested ButtonPressed does not report again: ProcessButtonAction has emptied showCallback
    // before it calls this wrapper, so for button 1 the inner ButtonPressed(1) finds no callback
    // and only hides.
    auto wrapper = [callback = std::move(callback), instance](std::int32_t index) {
        if (callback) callback(index);
        if (instance) instance->ButtonPressed(index);
    };
    instance->Show(content, std::move(wrapper));
}

std::string CustomMessageDialogWindow::Show(const MessageDialogContent& content, ButtonCallback callback) {
    auto instance = InstanceForShow();
    if (instance.Get() != this) return instance->Show(content, std::move(callback));
    backButtonIndex = content.buttonToPressWhenHiding;
    view.FeedContent(content);
    showCallback = std::move(callback);
    BaseModalWindow::Show();
    return Key();
}

void CustomMessageDialogWindow::Show(const MessageDialogContent& content) { Show(content, ButtonCallback{}); }

void CustomMessageDialogWindow::ButtonPressed(std::int32_t buttonIndex) {
    auto instance = InstanceInUse();
    if (instance.Get() != this) {
        instance->ButtonPressed(buttonIndex);
        return;
    }
    ProcessButtonAction(buttonIndex);
    BaseModalWindow::Hide();
}

void CustomMessageDialogWindow::ProcessButtonAction(std::int32_t buttonIndex) {
    // Once this is empty there is nothing left to report, and the event stays silent too.
    if (!showCallback) return;
    // Cleared before the call: whatever the callback does, this dialog has reported.
    const ButtonCallback callback = std::exchange(showCallback, nullptr);
    // With three buttons, index 3 is logged and the callback gets -1, while the event below still
    // gets 3.
    if (buttonIndex < 0 || buttonIndex >= view.ButtonsCount()) {
        Halvoran::Log::ErrorFormat(ButtonIndexOutOfBoundsError, buttonIndex);
        callback(-1);
    } else {
        callback(buttonIndex);
    }
    buttonWasPressed_(buttonIndex);
}

void CustomMessageDialogWindow::Hide(std::shared_ptr<Halvoran::UI::Internal::HideCallArgs> args) {
    auto instance = InstanceInUse();
    if (instance.Get() != this) {
        instance->Hide(std::move(args));
        return;
    }
    // Here the base hides first and the report follows; a press reports first and hides
    // afterwards.
    BaseModalWindow::Hide(std::move(args));
    ProcessButtonAction(backButtonIndex);
}

void CustomMessageDialogWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    for (std::size_t i = 0; i < view.buttons.size(); ++i) {
        const auto& object = view.buttons[i].buttonObject;
        if (!object) continue;
        const auto button = object->GetComponent<::Engine::UI::Button>();
        if (!button) continue;
        // The index is the entry's place in view.buttons, skipped entries included, so it matches
        // the place of the caption in the content's list.
        const auto index = static_cast<std::int32_t>(i);
        buttonClicks_.push_back(button->OnClick().Subscribe([this, index] { ButtonPressed(index); }));
    }
}

void CustomMessageDialogWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    // The click handlers capture this window, so their subscriptions must not outlive it.
    buttonClicks_.clear();
}

::Engine::Ref<CustomMessageDialogWindow> CustomMessageDialogWindow::InstanceForShow() {
    if (!IsPoolOrigin()) return ::Engine::Ref<CustomMessageDialogWindow>::From(this);
    auto instance = GetNewWindowInstance<CustomMessageDialogWindow>();
    if (!instance)
        throw Halvoran::ArgumentException("Could not create instance of origin window with key: " + key + ".");
    return instance;
}

::Engine::Ref<CustomMessageDialogWindow> CustomMessageDialogWindow::InstanceInUse() {
    if (!IsPoolOrigin()) return ::Engine::Ref<CustomMessageDialogWindow>::From(this);
    auto instance = GetLastWindowInstance<CustomMessageDialogWindow>();
    if (!instance) throw Halvoran::ArgumentException(NoActiveInstancesError);
    return instance;
}

}  // namespace Game
