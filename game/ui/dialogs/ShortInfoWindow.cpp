/*
 * Runs the notice's countdown: showing a text restarts it, the per-frame update adds scaled time
 * until the view's visibilityTime is reached and then hides the window, and a tap on the backdrop
 * hides it sooner.
 */
#include "game/ui/dialogs/ShortInfoWindow.h"

#include "platform/engine/Time.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

void ShortInfoWindow::Show(const std::string& text) {
    timer = 0.0F;
    isTimerEnabled = true;
    view.Show(text);
    BaseModalWindow::Show();
}

void ShortInfoWindow::OnFadeClicked() { BaseModalWindow::Hide(); }

void ShortInfoWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    fadeClick_ = SubscribeNamedButton(GetGameObject(), FadeName, [this] { OnFadeClicked(); });
}

void ShortInfoWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    fadeClick_.Reset();
}

void ShortInfoWindow::OnWillHide() {
    // Stops the countdown whichever way the hide began, so that Update does not ask for another
    // one.
    isTimerEnabled = false;
    BaseModalWindow::OnWillHide();
}

void ShortInfoWindow::Update() {
    BaseModalWindow::Update();
    if (!isTimerEnabled) return;
    timer += ::Engine::Time::DeltaTime();
    if (timer < view.visibilityTime) return;
    isTimerEnabled = false;
    BaseModalWindow::Hide();
}

}  // namespace Game
