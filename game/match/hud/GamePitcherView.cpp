/*
 * Drives the throw overlay from the hold event of the selected ball. StartGame injects the match
 * data, sets up the parts and follows the balls controller; each selection moves the hold
 * subscription to the new ball, and each hold report passes through UpdateAimingPosition to the
 * throw type selector and the gauge. After a throw, HideUiAfterThrow builds one sequence that ends
 * in HideImmediately. Show and HideImmediately both end that sequence early, so an old fade can't
 * hide an overlay that has just been shown again.
 */
#include "game/match/hud/GamePitcherView.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "ui/widgets/animated/InfoBars.h"

namespace Game {

void GamePitcherView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GamePitcherView>& fields) {
    HALVORAN_FIELD(precisionAimingView);
    HALVORAN_FIELD(powerSelectorView);
    HALVORAN_FIELD(throwTypeSelectorView);
    HALVORAN_FIELD(throwTypeInfoView);
    HALVORAN_FIELD(inputHandler);
    HALVORAN_FIELD(tooShortInputInfo);
    HALVORAN_FIELD(uiHidingDelayAfterThrow);
    HALVORAN_FIELD(uiHidingFadingOutTime);
    // The marked fields are those injected by the Fetch in StartGame. tutorialConfig and
    // gameplayConfig are not listed, as StartGame takes them from services itself.
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
}

GamePitcherView::GamePitcherView() = default;
GamePitcherView::~GamePitcherView() = default;

void GamePitcherView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Injection comes first, because ballsController is read further down.
    diContainer.Fetch(*this, diContext, true);
    // Cleared before the lookup, so a match without the service falls back to the defaults in
    // IsEnoughPower and does not keep the config of an earlier match.
    tutorialConfig = nullptr;
    if (const auto progression = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = progression->Config();
    gameplayConfig = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        gameplayConfig = configs->GameplayParameters();

    precisionAimingView.StartGame(diContainer, diContext);
    // The tutorial overlay hears of the stop through this part, which outlives any one pull.
    const auto self = ::Engine::Ref<GamePitcherView>::From(this);
    precisionAimingView.SetPrecisionStopHandler([self](bool powerEnough, bool precisionEnough) {
        if (self) self->pitcherPowerUpdated_.Invoke(powerEnough, precisionEnough);
    });

    powerSelectorView.Initialize(diContainer, diContext);
    // The selector is given a pointer to a sibling member, which lives exactly as long as this
    // view.
    throwTypeSelectorView.Initialize(diContainer, diContext, &powerSelectorView);
    throwTypeInfoView.Initialize();

    // Dropped even when there is no controller now, so a repeated start does not leave the earlier
    // subscription running.
    ballSelected_.Reset();
    if (ballsController)
        ballSelected_ = ballsController->OnBallSelected.Subscribe(
            [this](const ::Engine::Ref<BowlingBallBase>& ball) { SubscribeToBall(ball); });

    HideImmediately();
}

void GamePitcherView::SubscribeToBall(const ::Engine::Ref<BowlingBallBase>& ball) {
    // The old ball is let go before the null test, so selecting no ball means following none.
    hold_.Reset();
    subscribedBall = ball;
    if (!ball) return;
    hold_ = ball->OnHold.Subscribe([this](float powerFactor, float angle, bool isEnded, float overPower) {
        UpdateAimingPosition(powerFactor, angle, isEnded, overPower);
    });
}

void GamePitcherView::Show(bool withFade, bool interactable, bool blockRaycasts) {
    BaseWindowViewPart::Show(withFade, interactable, blockRaycasts);
    // Ended without completing: a completing kill would run the sequence's last step,
    // HideImmediately, and switch off the overlay that was just shown.
    KillHideAfterThrow(false);
}

void GamePitcherView::ShowPowerSelectionUi() {
    powerSelectorView.Show(true);
    // Must follow the line above, since the power selector's resulting visibility is passed on.
    throwTypeSelectorView.Show(powerSelectorView.IsVisible());
}

void GamePitcherView::HideInputHandler() {
    if (inputHandler) inputHandler->SetActive(false);
}

void GamePitcherView::UpdateAimingPosition(float powerFactor, float angle, bool isEnded, float overPower) {
    (void)isEnded;
    if (stateData && stateData->StopTime) return;
    throwTypeSelectorView.UpdateSelection(powerFactor, angle, overPower);
    auto& gauge = precisionAimingView;
    gauge.UpdateIndicator(powerFactor, angle, overPower);
    // The visibility tests make the fade start only when the pull crosses the minimum, not again
    // on each hold report.
    if (IsEnoughPower(powerFactor)) {
        if (!gauge.IsVisible()) gauge.Show(GaugeFadeTime);
    } else if (gauge.IsVisible()) {
        gauge.Hide(GaugeFadeTime);
    }
}

bool GamePitcherView::IsEnoughPower(float powerFactor) const {
    if (tutorialData && tutorialData->IsTutorial) {
        // Built once, on first use, and read when no config was found, so the threshold comes from
        // the config's own default values.
        static const TutorialConfig tutorialDefaults;
        return powerFactor > (tutorialConfig ? *tutorialConfig : tutorialDefaults).MinimumTutorialPowerFactor;
    }
    static const GameplayParametersConfig parameterDefaults;
    return powerFactor > (gameplayConfig ? *gameplayConfig : parameterDefaults).minimumPowerFactor;
}

void GamePitcherView::BlockIncorrectThrow(bool isEnoughPower, bool isEnoughPrecision, bool hideUi) {
    // When power is lacking, this is handed to the power selector as a callback instead of being
    // run here. With hideUi false it does nothing.
    const auto hideTypes = [this, hideUi] {
        if (hideUi) throwTypeSelectorView.HideImmediately();
    };
    // Power and precision are judged separately. For (true, false, true) the power selector gets
    // Show(false), the throw types hide at once and the gauge plays its incorrect throw; for
    // (false, false, true) both parts play theirs.
    if (isEnoughPower) {
        powerSelectorView.Show(!hideUi);
        hideTypes();
    } else {
        powerSelectorView.ShowIncorrectThrow(hideTypes, hideUi);
    }
    if (!isEnoughPrecision) precisionAimingView.ShowIncorrectThrow(hideUi);
}

void GamePitcherView::HideUiAfterThrow(ThrowLevel throwLevel) {
    throwTypeInfoView.Hide();
    // Not completed, as that would run HideImmediately and deactivate the overlay before the new
    // sequence has begun.
    KillHideAfterThrow(false);
    hideAfterThrowSequence = ::Engine::Tweening::NewSequence();
    // The gauge gets the sequence while it is still empty, so whatever it appends plays ahead of
    // the pause. With the default times the pause takes 0.1 and the fade 0.2 seconds, so the
    // hiding step comes 0.3 seconds after the gauge's part.
    precisionAimingView.OnThrowMade(hideAfterThrowSequence, throwLevel);
    hideAfterThrowSequence.AppendInterval(uiHidingDelayAfterThrow);
    if (canvasGroup) {
        const auto group = canvasGroup;
        hideAfterThrowSequence.Append(::Engine::Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                                                    [group](float alpha) {
                                                                        if (group) group->SetAlpha(alpha);
                                                                    },
                                                                    0.0F, uiHidingFadingOutTime));
    }
    hideAfterThrowSequence.AppendCallback([this] { HideImmediately(); });
    hideAfterThrowSequence.SetIgnoreTimeScale().OnComplete([this] { hideAfterThrowSequence = {}; });
}

void GamePitcherView::KillHideAfterThrow(bool complete) {
    // The sequence's own end hides the overlay: a completing kill must not come back here.
    auto sequence = hideAfterThrowSequence;
    // The member is emptied before the kill, so the nested call made through HideImmediately finds
    // an empty sequence and the recursion ends there.
    hideAfterThrowSequence = {};
    sequence.Kill(complete);
}

void GamePitcherView::HideImmediately() {
    KillHideAfterThrow(true);
    // Other tweens on the group, such as an unfinished fade, are killed before the alpha is set;
    // left running, they would overwrite the zero.
    if (canvasGroup) {
        ::Engine::Tweening::KillByTarget(*canvasGroup);
        canvasGroup->SetAlpha(0.0F);
    }
    GetGameObject().SetActive(false);
    if (tooShortInputInfo) tooShortInputInfo->HideImmediately();
    precisionAimingView.HideImmediately();
    powerSelectorView.HideImmediately();
    throwTypeSelectorView.HideImmediately();
    throwTypeInfoView.HideImmediately();
}

void GamePitcherView::Clear() {
    // Runs before the parts are cleared, because completing the sequence can call HideImmediately,
    // which still uses them.
    KillHideAfterThrow(true);
    tutorialConfig = nullptr;
    stateData = nullptr;
    precisionAimingView.Clear();
    throwTypeSelectorView.Clear();
    powerSelectorView.Clear();
    throwTypeInfoView.Clear();
    hold_.Reset();
}

void GamePitcherView::OnDestroy() {
    Clear();
    BaseWindowViewPart::OnDestroy();
}

}  // namespace Game
