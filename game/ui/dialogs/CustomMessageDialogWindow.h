#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/MessageDialogContent.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/dialogs/CustomMessageDialogWindowView.h"

namespace Game {

// The game's message dialog, and the framework's: the UI service's predefined message dialog is
// the first registered window with this contract. Its template is a pool origin, so every show
// takes an instance of its own and several dialogs can be open at once. A shown dialog reports
// exactly once: the first of a button press and a hide (the back key, for one) delivers the
// index, a hide delivering the content's buttonToPressWhenHiding.
class CustomMessageDialogWindow : public BaseModalWindow<CustomMessageDialogWindowView>,
                                  public Halvoran::UI::PredefinedWindows::IMessageDialogWindow {
public:
    using ButtonCallback = Halvoran::UI::PredefinedWindows::IMessageDialogWindow::ButtonCallback;
    using MessageDialogContent = Halvoran::UI::PredefinedWindows::MessageDialogContent;

    static constexpr const char* ButtonIndexOutOfBoundsError = "Button index '{0}' is out of bounds.";
    static constexpr const char* NoActiveInstancesError =
        "Methods of a window that uses pooling cannot be used when there are no active instances.";

    using BaseModalWindow::Hide;
    using BaseModalWindow::Show;

    // Keys of the title, the message and one per button; the wrapped callback hides the dialog
    // that showed them once it has reported.
    void Show(const std::string& titleKey, const std::string& messageKey,
              const std::vector<std::string>& buttonKeys) override;
    void Show(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>& buttonKeys,
              ButtonCallback callback) override;
    // Shows one dialog; the key of the window instance that shows it.
    std::string Show(const MessageDialogContent& content, ButtonCallback callback) override;
    void Show(const MessageDialogContent& content) override;

    // The interface's event; the same as ButtonWasPressed.
    Halvoran::Event<std::int32_t>& ButtonPressed() override { return buttonWasPressed_; }
    Halvoran::Event<std::int32_t>& ButtonWasPressed() { return buttonWasPressed_; }

    // The view's button at that index was pressed: reports it and hides the dialog. On a pool
    // origin it acts on the newest open instance (an ArgumentException without one).
    void ButtonPressed(std::int32_t buttonIndex);
    // Reports the index once per shown dialog: an index outside the view's buttons reaches the
    // callback as -1 (with an error), the event gets it unchanged.
    void ProcessButtonAction(std::int32_t buttonIndex);
    // Hides and reports the content's buttonToPressWhenHiding. On a pool origin it hides the
    // newest open instance (an ArgumentException without one).
    void Hide(std::shared_ptr<Halvoran::UI::Internal::HideCallArgs> args) override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    // The instance a show of this window fills: a new pooled one on a pool origin, else itself.
    ::Engine::Ref<CustomMessageDialogWindow> InstanceForShow();
    // The instance the origin's calls act on: its newest open one, else itself.
    ::Engine::Ref<CustomMessageDialogWindow> InstanceInUse();

    ButtonCallback showCallback;
    std::int32_t backButtonIndex = 0;
    Halvoran::Event<std::int32_t> buttonWasPressed_;
    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
};

}  // namespace Game
