/*
 * Shows the possession clock from the shared match data, which it reads but does not count down
 * itself. While a turn runs, Update first redraws the label and the fill, then bases the
 * last-seconds effects on the rounded value that the redraw stored. Two flags let the colour
 * change and the overlay's start happen once, and Reset arms them again for the next possession.
 * Initialize has to come first, because without the state data both the redraw and the frame
 * update return early.
 */
#include "game/match/hud/GameRoundTimerView.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/services/HapticsControllerService.h"
#include "ui/utils/NumbersUtility.h"

namespace Game {

namespace {

// Shown seconds closer than this are the same second.
constexpr float DisplayTolerance = 1.0e-4F;

}  // namespace

void GameRoundTimerView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameRoundTimerView>& fields) {
    HALVORAN_FIELD(timerLabel);
    HALVORAN_FIELD(timerFill);
    HALVORAN_FIELD(normalTimerColor);
    HALVORAN_FIELD(timesUpTimerColor);
    HALVORAN_FIELD(normalTextColor);
    HALVORAN_FIELD(timesUpAnimStartTime);
    HALVORAN_FIELD(overlayAnimSpeed);
    HALVORAN_FIELD(overlayAnimTimeOffset);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(haptics).NonPublic().Mark<Dalvo::DIInject>();
}

void GameRoundTimerView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    if (const auto window = GetGameObject().GetComponentInParent<GameplayWindow>(true))
        timesUpOverlay = window->view.FullscreenBlendView();
    // Comes after the fetch because the redraw reads stateData. Forced, so the label is written
    // even when the shown value is 0, which equals the initial lastDisplayTime.
    UpdateTimer(true);
    Reset();
}

void GameRoundTimerView::OnPossessionStarted() {
    UpdateTimer(true);
    Reset();
}

// Puts away just the overlay; the timer's colours and both flags stay as they are until the next
// Reset.
void GameRoundTimerView::OnPossessionEnded() {
    if (!timesUpOverlay) return;
    timesUpOverlay->GetGameObject().SetActive(false);
    timesUpOverlay->SetInfo(false, {});
}

void GameRoundTimerView::Reset() {
    if (timerFill) timerFill->SetColor(normalTimerColor);
    if (timerLabel) timerLabel->SetColor(normalTextColor);
    isColorChanged = false;
    isOverlayEnabled = false;
    if (timesUpOverlay) timesUpOverlay->SetInfo(false, {});
}

float GameRoundTimerView::ShownSeconds(float secondsLeft) { return std::nearbyint(secondsLeft); }

void GameRoundTimerView::UpdateTimer(bool force) {
    if (!stateData) return;
    const float left = stateData->PossessionTimer;
    const float shown = ShownSeconds(left);
    // The label is rewritten when the shown second changes, not every frame, and that is also what
    // limits the tick below to one per shown second.
    if (force || std::abs(shown - lastDisplayTime) > DisplayTolerance) {
        if (timerLabel) timerLabel->SetText(Halvoran::UI::Utils::NumbersUtility::GetFormattedTimer(shown, true));
        lastDisplayTime = shown;
        if (!force && shown <= timesUpAnimStartTime && audio) audio->Play(TickSound);
    }
    // No possession length yet (the redraw at match start) is an empty fill, not 0 / 0.
    const float length = stateData->PossessionLength;
    // The fill takes the unrounded time, so it shrinks smoothly while the label steps: 7.5 of 30
    // seconds is 0.25.
    if (timerFill) timerFill->SetFillAmount(length > 0.0F ? left / length : 0.0F);
}

void GameRoundTimerView::Update() {
    if (!IsTurnRunning()) return;
    UpdateTimer(false);
    // Tests the rounded value, so with the default start time of 5 the effects begin just under
    // 5.5 seconds left.
    if (lastDisplayTime > timesUpAnimStartTime) return;

    if (!isColorChanged) {
        if (timerFill) timerFill->SetColor(timesUpTimerColor);
        if (timerLabel) timerLabel->SetColor(timesUpTimerColor);
        isColorChanged = true;
    }
    // Without an overlay the frame ends here, so the haptics below depend on it too.
    if (!timesUpOverlay) return;
    if (!isOverlayEnabled) {
        isOverlayEnabled = true;
        timesUpOverlay->SetActive(true, false);
        timesUpOverlay->SetAlpha(0.0F);
    }
    if (stateData->WhoThrowsNow == PlayerType::Player && haptics)
        haptics->PlayHapticPreset(HapticsControllerService::HapticPreset::Failure);
    // With the defaults (speed 2, offset 0.5, start 5), 5.5 seconds left gives phase 0 and alpha
    // 0, so the pulse fades in from nothing; 5.0 left gives pi and alpha 1, and 4.5 left is back
    // at 0, one pulse per second.
    const float phase = overlayAnimSpeed * glm::pi<float>() *
                        (timesUpAnimStartTime - stateData->PossessionTimer + overlayAnimTimeOffset);
    timesUpOverlay->SetAlpha(0.5F - 0.5F * std::cos(phase));
}

bool GameRoundTimerView::IsTurnRunning() const {
    // Missing state data counts as no running turn, which is why Update can use stateData
    // unchecked after this test.
    if (!stateData) return false;
    switch (stateData->gameplayStates) {
        case GameplayStates::TURN_STARTED:
        case GameplayStates::BALL_CHOOSING:
        case GameplayStates::BALL_POSITIONING:
        case GameplayStates::BALL_THROWING: return true;
        default: return false;
    }
}

}  // namespace Game
