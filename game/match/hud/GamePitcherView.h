#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowLevel.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/PitcherPowerSelectorView.h"
#include "game/match/hud/PitcherPrecisionGaugeView.h"
#include "game/match/hud/PitcherThrowTypeSelectorView.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseWindowViewPart.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class BowlingBallBase;
class BowlingBallsController;
class GameplayParametersConfig;
class GameplayStateData;
class GameplayTutorialData;
class TutorialConfig;

// The throw overlay of the match HUD, which the local thrower sees while pulling the ball back.
// It reads no touches during a match: it follows the hold event of the chosen ball, which
// carries the power factor, the aiming angle, whether the pull ended and the over-power.
class GamePitcherView : public BaseWindowViewPart {
public:
    // Seconds the gauge takes to fade in or out as the pull crosses the minimum power.
    static constexpr float GaugeFadeTime = 0.21F;

    // Template fields.
    PitcherPrecisionGaugeView precisionAimingView;
    PitcherPowerSelectorView powerSelectorView;
    PitcherThrowTypeSelectorView throwTypeSelectorView;
    PitcherThrowTypeInfoView throwTypeInfoView;
    // The overlay's own touch area; a match leaves it switched off.
    ::Engine::Ref<::Engine::GameObject> inputHandler;
    // A notice every reset hides at once.
    ::Engine::Ref<Halvoran::UI::Widgets::GameInfoBar> tooShortInputInfo;
    // Pause between the shot label and the fade-out after a throw.
    float uiHidingDelayAfterThrow = 0.1F;
    // Fade-out of the overlay after a throw.
    float uiHidingFadingOutTime = 0.2F;

    // From the match context at StartGame.
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<GameplayStateData> stateData;

    // From the services at StartGame.
    std::shared_ptr<TutorialConfig> tutorialConfig;
    std::shared_ptr<GameplayParametersConfig> gameplayConfig;

    // The ball whose hold event the overlay follows; none before the first choice.
    ::Engine::Ref<BowlingBallBase> subscribedBall;
    // The running label-pause-fade after a throw; none when none runs.
    ::Engine::Tweening::Sequence hideAfterThrowSequence;

    // The field list is described with the injected types at hand (GamePitcherView.cpp).
    HALVORAN_FIELDS(GamePitcherView);

    GamePitcherView();
    ~GamePitcherView() override;

    // The gauge; its gaugeFactor (0..1) is the precision read at release.
    PitcherPrecisionGaugeView& PrecisionAimingView() { return precisionAimingView; }
    const PitcherPrecisionGaugeView& PrecisionAimingView() const { return precisionAimingView; }

    // Start of a match: injects, starts the gauge, follows the balls controller's choices and
    // leaves the overlay hidden.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // The part's show, which also ends a running hide-after-throw sequence.
    void Show(bool withFade = true, bool interactable = true, bool blockRaycasts = true);
    // The power look at the start of a pull.
    void ShowPowerSelectionUi();
    void HideInputHandler();
    // The chosen ball's hold handler.
    void UpdateAimingPosition(float powerFactor, float angle, bool isEnded, float overPower);
    // A tutorial release lacking power or precision: each lack plays its cross and the sound.
    void BlockIncorrectThrow(bool isEnoughPower, bool isEnoughPrecision, bool hideUi);
    // After the throw: the level's word pops in, a pause, then the overlay fades out, all on
    // unscaled time.
    void HideUiAfterThrow(ThrowLevel throwLevel);
    void SetAimingImagesActive(int count) { powerSelectorView.SetAimingImagesActive(count); }
    void SetUniqueAimingImageActive(int index) { powerSelectorView.SetUniqueAimingImageActive(index); }
    ::Engine::Ref<::Engine::UI::RectTransform> GetThrowTypeRect(int index) const {
        return throwTypeSelectorView.GetThrowTypeRect(index);
    }
    // Follows the hold event of this ball from now on, in place of the one followed before.
    void SubscribeToBall(const ::Engine::Ref<BowlingBallBase>& ball);
    void HideImmediately();
    // Drops the match's data and stops following the ball; also when the overlay is destroyed.
    void Clear();

    // Raised in a tutorial pull when the needle is stopped on the perfect point, with (power
    // enough, precision enough); the tutorial overlay follows it.
    Halvoran::Event<bool, bool>& PitcherPowerUpdated() { return pitcherPowerUpdated_; }

    // Strictly above the tutorial's minimum in a tutorial match, else the match's.
    bool IsEnoughPower(float powerFactor) const;

protected:
    void OnDestroy() override;

private:
    void KillHideAfterThrow(bool complete);

    Halvoran::Event<bool, bool> pitcherPowerUpdated_;
    Halvoran::ScopedSubscription ballSelected_;
    Halvoran::ScopedSubscription hold_;
};

}  // namespace Game
