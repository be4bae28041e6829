#include "game/ui/dialogs/WaitingWindow.h"

namespace Game {

void WaitingWindow::Show(float delay) {
    // Shown at once: as a modal window it takes the input from now on, visible or not.
    Halvoran::UI::IUIElement::Show();
    view.Show(delay, FadeDuration);
}

void WaitingWindow::OnWillShow() {
    BaseModalWindow::OnWillShow();
    view.ResetGraphics();
}

void WaitingWindow::OnHidden() {
    BaseModalWindow::OnHidden();
    view.Kill();
}

void WaitingWindow::Update() {
    BaseModalWindow::Update();
    view.UpdateSpinner(SpinnerStepPerFrame);
}

}  // namespace Game
