/*
 * Wires the three named template buttons to the ways out of the confirmation: close hides this
 * window directly, exit ends the application, and cancel goes through the environment's back
 * request.
 */
#include "game/ui/dialogs/ExitAppWindow.h"

#include "platform/engine/Runtime.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void ExitAppWindow::OnCloseButton() { BaseModalWindow::Hide(); }

void ExitAppWindow::OnExitButton() { ::Engine::Runtime::Quit(); }

void ExitAppWindow::OnCancelButton() {
    // Without a back handler in the environment the button does nothing.
    if (environment_.requestBack) environment_.requestBack();
}

void ExitAppWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    const auto& root = GetGameObject();
    buttonClicks_.push_back(SubscribeNamedButton(root, CloseButtonName, [this] { OnCloseButton(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, ExitButtonName, [this] { OnExitButton(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, CancelButtonName, [this] { OnCancelButton(); }));
}

void ExitAppWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    // Ends the subscriptions, whose handlers capture this window.
    buttonClicks_.clear();
}

}  // namespace Game
