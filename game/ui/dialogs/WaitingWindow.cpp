#include "game/ui/dialogs/WaitingWindow.h"

#include "platform/engine/Time.h"

namespace Game {

void WaitingWindow::Show(float delay) {
    // Shown at once: as a modal window it takes the input from now on, visible or not.
    Halvoran::UI::IUIElement::Show();
    view.Show(delay, FadeDuration);
    spinnerDueAt_ = ::Engine::Time::UnscaledTime() + delay;
}

void WaitingWindow::Hold(float delay) {
    ++holders_;
    // A later hold leaves a spinner that is already on its way alone, unless a hide is on its
    // way too (the previous last hold's).
    if ((!IsShowing() && !IsVisible()) || IsRegisteredInHideQueue()) Show(delay);
}

void WaitingWindow::Release() {
    if (holders_ == 0) return;
    if (--holders_ != 0) return;
    // The wait is over now, not when the hide completes: a spinner whose delay has not run out
    // by now must not appear during the hide.
    if (::Engine::Time::UnscaledTime() < spinnerDueAt_) view.Kill();
    Halvoran::UI::IUIElement::Hide();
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
