/*
 * Drives a notice that closes itself. Show picks the variant, OnWillShow restarts the clock, and
 * Update moves the slider and the counter until the time is up, then hides the window. firstPopup
 * decides both which container is seen and how long it stays.
 */
#include "game/match/hud/TieBreakerWindow.h"

#include <algorithm>

#include "base/text/Format.h"
#include "game/ui/dialogs/NamedButtons.h"
#include "platform/engine/Time.h"

namespace Game {

void TieBreakerWindow::Show(bool showFirstTime) {
    // Set before the base class shows the window, because the countdown takes its length from this
    // flag.
    firstPopup = showFirstTime;
    view.ShowProperContainer(showFirstTime);
    BaseModalWindow::Show();
}

void TieBreakerWindow::OnInfoClicked() {
    if (view.infoContainer) view.infoContainer->SetActive(!view.infoContainer->ActiveSelf());
}

void TieBreakerWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    if (view.infoButton)
        infoClick_ = SubscribeNamedButton(*view.infoButton, view.infoButton->Name(), [this] { OnInfoClicked(); });
    fadeClick_ = SubscribeNamedButton(GetGameObject(), FadeName, [this] { OnFadeClicked(); });
}

void TieBreakerWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    infoClick_.Reset();
    fadeClick_.Reset();
}

void TieBreakerWindow::OnWillShow() {
    timer = 0.0F;
    isTimerEnabled = true;
    BaseModalWindow::OnWillShow();
}

void TieBreakerWindow::OnWillHide() {
    isTimerEnabled = false;
    BaseModalWindow::OnWillHide();
}

void TieBreakerWindow::Update() {
    BaseModalWindow::Update();
    if (!isTimerEnabled) return;
    const float visibility = VisibilityTime();
    // The slider runs from 1 down to 0: with 5 seconds to stay and 2 gone it stands at 0.6. The
    // test for 0 avoids a division by zero.
    if (view.timeSlider)
        view.timeSlider->SetValue(visibility == 0.0F ? 0.0F : std::clamp((timer - visibility) / (0.0F - visibility), 0.0F, 1.0F));
    timer += ::Engine::Time::DeltaTime();
    view.SetCounterText(Halvoran::Text::FormatWith("{0:N0}", std::max(0.0F, visibility - timer)) + counterTextDots);
    if (timer < visibility) return;
    // The clock stops before the call, so a later frame can't hide the window a second time.
    isTimerEnabled = false;
    BaseModalWindow::Hide();
}

}  // namespace Game
