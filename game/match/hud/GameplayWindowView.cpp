/*
 * Drives the panels, overlays and tweens of the match HUD on behalf of the window. StartGame ends
 * what is left of an earlier result animation, injects the match state and then starts the parts
 * that the template supplies. After that, ResetOverlay chooses between the opponent's and the
 * normal overlay at each turn, and SetOpponentOverlayActive owns the two tweens behind the pulse.
 * The game mode in stateData decides how the throw overlay fades out, so that data must be
 * injected before the overlay is hidden for a tutorial.
 */
#include "game/match/hud/GameplayWindowView.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/tutorial/TutorialStepData.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/hud/GameBallInfoView.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameInfoView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameScoreView.h"
#include "game/simulation/ball/BallRotator.h"

namespace Game {

void GameplayWindowView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameplayWindowView>& fields) {
    HALVORAN_FIELD(tutorialFadeTime);
    HALVORAN_FIELD(gamePitcherView);
    HALVORAN_FIELD(ballRotator);
    HALVORAN_FIELD(forceMeterView);
    HALVORAN_FIELD(hudView);
    HALVORAN_FIELD(infoView);
    HALVORAN_FIELD(fullscreenBlendView);
    HALVORAN_FIELD(scoreView);
    HALVORAN_FIELD(settingsButton);
    HALVORAN_FIELD(handView);
    HALVORAN_FIELD(ballInfoView);
    HALVORAN_FIELD(emotesView);
    HALVORAN_FIELD(opponentTurnsCanvas);
    // Of the fields listed here this is the one marked for injection, so the Fetch in StartGame
    // fills it.
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

void GameplayWindowView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Runs before anything else so that a result text still animating from an earlier match does
    // not continue into this one.
    Clear();
    diContainer.Fetch(*this, diContext, true);
    if (hudView) hudView->StartGame(diContainer, diContext);
    if (ballRotator) ballRotator->StartGame(diContainer, diContext);
    if (gamePitcherView) gamePitcherView->StartGame(diContainer, diContext);
    if (infoView) infoView->StartGame();
    if (ballInfoView) ballInfoView->StartGame(diContainer, diContext);
    if (scoreView) scoreView->StartGame(diContainer, diContext);
    // The blend view has its fields injected here and gets no StartGame call of its own.
    if (fullscreenBlendView) diContainer.Fetch(*fullscreenBlendView, diContext, true);
    // The force meter receives a raw pointer, which does not keep the configs provider alive; the
    // provider's lifetime rests with its other owners.
    if (forceMeterView)
        forceMeterView->Initialize(diContainer.GetReference<GameplayConfigsProviderService>(diContext).get());
    // Undoes a hide left over from an earlier match or tutorial.
    SetSettingsButtonActive(true);
    if (handView) handView->HideImmediately();
    // The emotes view gets a callback through which it can show or hide the settings button. It
    // captures this, so it must not be called once the view is gone.
    if (emotesView)
        emotesView->Initialize(diContainer, diContext, [this](bool active) { SetSettingsButtonActive(active); });
}

void GameplayWindowView::Clear() {
    if (scoreView) scoreView->Clear();
}

// False as long as no match state has been injected.
bool GameplayWindowView::IsTutorialMatch() const { return stateData && stateData->gameMode == GameModeNames::Tutorial; }

void GameplayWindowView::ResetOverlay(PlayerType playerType, GameModeNames gameMode) {
    if (!fullscreenBlendView) return;
    // Opponent in an ordinary mode takes the first branch. Opponent in LocalPVP takes the second,
    // as does Player in any mode. Each branch sets the same four things, so no state from the
    // previous turn remains whichever way the turn changes.
    if (playerType != PlayerType::Player && gameMode != GameModeNames::LocalPVP) {
        fullscreenBlendView->SetActive(true, true);
        fullscreenBlendView->SetGroupAlpha(0.0F);
        SetOpponentOverlayActive(true);
        fullscreenBlendView->SetInfo(true, "rivalTurn");
    } else {
        fullscreenBlendView->SetActive(false, false);
        fullscreenBlendView->SetGroupAlpha(1.0F);
        SetOpponentOverlayActive(false);
        fullscreenBlendView->SetInfo(false, "");
    }
}

void GameplayWindowView::SetOpponentOverlayActive(bool active) {
    // Both handles are stopped whatever the new state is. The fade matters as much as the pulse,
    // since its completion is what starts the pulse, and a fade left running could bring the
    // overlay back after it was switched off.
    opponentOverlayFade.Kill();
    opponentOverlayFade = {};
    opponentOverlaySequence.Kill();
    opponentOverlaySequence = {};
    if (!opponentTurnsCanvas) return;
    // Each call starts again from invisible, so switching on an overlay that is already on replays
    // the fade-in.
    opponentTurnsCanvas->SetAlpha(0.0F);
    if (!active) return;
    // The tweens hold their own copy of the reference and test it at each step, so they tolerate
    // the canvas disappearing. The getter then reports the target value, which leaves nothing to
    // animate.
    const auto group = opponentTurnsCanvas;
    const auto fadeTo = [group](float to) {
        return ::Engine::Tweening::To<float>([group, to] { return group ? group->Alpha() : to; },
                                             [group](float alpha) {
                                                 if (group) group->SetAlpha(alpha);
                                             },
                                             to, OpponentOverlayFadeTime);
    };
    // The fade runs from 0 to 1 in 2 seconds. Then the sequence goes from 1 to 0.84 and back to 1,
    // with 2 seconds for each half, so one pulse takes 4 seconds and repeats until the next call
    // to this method kills it.
    opponentOverlayFade = fadeTo(1.0F).OnComplete([this, fadeTo] {
        opponentOverlayFade = {};
        opponentOverlaySequence = ::Engine::Tweening::NewSequence();
        opponentOverlaySequence.Append(fadeTo(OpponentOverlayLowAlpha)).Append(fadeTo(1.0F));
        opponentOverlaySequence.SetLoops(::Engine::Tweening::EndlessLoops);
    });
}

void GameplayWindowView::SetSettingsButtonActive(bool active) {
    if (settingsButton) settingsButton->SetActive(active);
}

void GameplayWindowView::ShowInfo(const std::string& titleText, const std::string& addText, bool isPlayer,
                                  bool withAnim) {
    if (!infoView) return;
    if (isPlayer) infoView->ShowPlayerInfo(titleText, addText, withAnim);
    else infoView->ShowEnemyInfo(titleText, addText, withAnim);
}

void GameplayWindowView::ShowEmoticon(const EmoteItem& emote, bool isSentByPlayer, float delay) {
    if (emotesView) emotesView->ShowEmoticon(emote, isSentByPlayer, delay);
}

void GameplayWindowView::ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay) {
    if (emotesView) emotesView->ShowMessage(messageKey, isSentByPlayer, delay);
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindowView::GetTutorialFadeTarget(
    const GameTutorialStepData& step) const {
    // Both pull steps share throw type rect 2, the arc step uses rect 1 and the two rotation steps
    // point at the aim control's right arrow. A step without a match, or one whose panel is
    // absent, yields an empty reference.
    if (step.ID == TutorialStepIds::PitcherPull || step.ID == TutorialStepIds::PitcherPullAccuracy)
        return gamePitcherView ? gamePitcherView->GetThrowTypeRect(2) : nullptr;
    if (step.ID == TutorialStepIds::PitcherArc) return gamePitcherView ? gamePitcherView->GetThrowTypeRect(1) : nullptr;
    if (step.ID == TutorialStepIds::PitcherRotation || step.ID == TutorialStepIds::PitcherRotationAccuracy)
        return GetRightArrow();
    return nullptr;
}

void GameplayWindowView::SetBallRotatorActive(bool active, bool reset) {
    if (!ballRotator) return;
    ballRotator->SetActive(active);
    // The reset does not depend on active, so the direction can also be put back while the control
    // is being hidden.
    if (reset) ballRotator->Reset();
}

void GameplayWindowView::SetPitcherViewActive(bool active) {
    if (!gamePitcherView) return;
    if (active) {
        gamePitcherView->Show(true, true, true);
        gamePitcherView->ShowPowerSelectionUi();
        gamePitcherView->HideInputHandler();
        return;
    }
    // The two calls use different overloads: the tutorial one takes a duration first, 0.3 seconds
    // unless the template changes it, and the other leaves the time to the throw overlay. Without
    // match state the second one applies.
    if (stateData && stateData->gameMode == GameModeNames::Tutorial)
        gamePitcherView->Hide(tutorialFadeTime, true, false, false);
    else
        gamePitcherView->Hide(true, false, false);
}

void GameplayWindowView::SetPowerMeterViewActive(bool active) {
    if (forceMeterView) forceMeterView->SetActiveForceMeterView(active);
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindowView::GetRightArrow() const {
    return ballRotator ? ballRotator->GetRightArrowRectTransform() : nullptr;
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindowView::GetLeftArrow() const {
    return ballRotator ? ballRotator->GetLeftArrowRectTransform() : nullptr;
}

}  // namespace Game
