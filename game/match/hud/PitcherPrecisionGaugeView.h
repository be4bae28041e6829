#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowLevel.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Halvoran::Localization {
class ILocalizationService;
class LocalizedUiText;
}  // namespace Halvoran::Localization

namespace Halvoran::UI::Widgets {
class GameInfoBar;
}  // namespace Halvoran::UI::Widgets

namespace Game {

class BowlingBallsController;
class GameMainCameraController;
class GameplayGradientsConfig;
class GameplayParametersConfig;
class LoadedArenaDataHolder;
class GameplayStateData;
class GameplayTutorialData;
class TutorialConfig;

// The precision gauge of the throw overlay: a needle that sweeps between 0 and 1 while the pull
// is strong enough, faster the harder the pull, within the chosen ball's speed range. Its value
// at the moment of release is the throw's precision. A plain record held by the overlay and
// filled from the HUD template.
class PitcherPrecisionGaugeView {
public:
    // Told, in a tutorial pull, that the needle was stopped on the perfect point: (power enough,
    // precision enough).
    using PrecisionStopHandler = std::function<void(bool, bool)>;

    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    // The gauge counts as visible while this is active in the hierarchy.
    ::Engine::Ref<::Engine::GameObject> rootObject;
    ::Engine::Ref<Halvoran::UI::Widgets::GameInfoBar> incorrectThrowCross;
    ::Engine::Ref<::Engine::UI::RectTransform> rootRectTransform;
    ::Engine::Ref<::Engine::Transform> gaugeArrow;
    ::Engine::Ref<::Engine::UI::Image> gaugeBlink;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> shotEndLabel;
    ::Engine::Ref<::Engine::ParticleSystem> perfectParticles;
    ::Engine::Ref<::Engine::Transform> gaugeTargetTr;
    // Needle swing to each side, degrees.
    float gaugeMaxRotation = 45.0F;
    // Shake amplitudes at full over-power: the gauge in UI units, the camera in degrees.
    float maxGaugeShakingForce = 10.0F;
    float maxCameraShakingForce = 0.2F;
    // shakeCurve by over-power, fovCurve by the whole pull (power + over-power), the rotation
    // curves by the pull or the aim, the target and blink curves by the needle.
    ::Engine::AnimationCurve shakeCurve;
    ::Engine::AnimationCurve rootRotationCurve;
    ::Engine::AnimationCurve rootRotationZCurve;
    ::Engine::AnimationCurve fovCurve;
    ::Engine::AnimationCurve gaugeTargetTrCurve;
    ::Engine::AnimationCurve gaugeBlinkTrCurve;
    ::Engine::AnimationCurve gaugeBlinkAlphaCurve;
    // Scale with no pull, added scale and upward offset per unit of the whole pull.
    float mainSizeWhenHide = 1.1F;
    float sizeWhenPulledScaler = 1.1F;
    float yWhenPulledScaler = 2.0F;
    // Pop-in time of the shot label after a throw.
    float shotEndLabelFadeTime = 0.2F;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    // The camera and the arena may be absent (the HUD on its own); the gauge then leaves the
    // camera alone.
    std::shared_ptr<GameMainCameraController> mainCamera;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    std::shared_ptr<Halvoran::Localization::ILocalizationService> localization;

    // From the services at StartGame.
    std::shared_ptr<TutorialConfig> tutorialConfig;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<GameplayGradientsConfig> gradientsConfig;

    // Run-time state.
    float currentPower = 0.0F;
    float currentOverPower = 0.0F;
    // The needle's phase.
    float gaugeTimer = 0.0F;
    // The needle, 0..1: the throw's precision.
    float gaugeFactor = 0.0F;
    // The needle is frozen.
    bool blockUpdate = false;
    // Seconds the gauge has been visible in this pull.
    float timerUpdated = 0.0F;
    // The needle before the current update.
    float lastGaugeFactor = 0.0F;
    ::Engine::Tweening::Tween fadeTween;
    // Where the root rests, taken from the template at StartGame.
    glm::vec2 defaultGaugePosition{0.0F};

    // The field list is described with the injected types at hand (PitcherPrecisionGaugeView.cpp).
    HALVORAN_FIELDS(PitcherPrecisionGaugeView);

    // Start of a match: injects from the match context, takes the configurations, remembers the
    // root's rest position and resets the blink mark.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // Shows the gauge with its needle rising from a random point, fading in over duration.
    void Show(float duration);
    // Fades the gauge out over duration, then hides it at once.
    void Hide(float duration);
    void HideImmediately();
    // Drops the match's data and puts the gauge back at rest.
    void Clear();
    bool IsVisible() const;
    // One update of a pull: runs the needle, turns it, moves, tilts and shakes the gauge with
    // the pull and hands the camera its tilt and field of view. Ignored while frozen.
    void UpdateIndicator(float powerFactor, float angle, float overPower);
    // A tutorial release without enough precision: the needle freezes while the cross plays;
    // with hideUi the gauge then fades out.
    void ShowIncorrectThrow(bool hideUi);
    // After a throw: the level's word pops in as part of the overlay's hide sequence.
    void OnThrowMade(::Engine::Tweening::Sequence& sequence, ThrowLevel throwLevel);
    // The localization key of a throw level's word; empty for Miss and Critical.
    static const char* ShotLabelKey(ThrowLevel throwLevel);

    // Receives the tutorial's precision stop; empty by default.
    void SetPrecisionStopHandler(PrecisionStopHandler handler) { precisionStopHandler_ = std::move(handler); }

private:
    void UpdateGaugeFactor(float powerFactor);
    void ApplyTutorialStop();
    // The needle speed range of the chosen ball, or the tutorial's range for its type.
    glm::vec2 NeedleSpeedRange() const;
    void UpdatePresentation(float powerFactor, float angle, float overPower, float previousFactor);
    void ResetBlink();
    void KillFade();

    PrecisionStopHandler precisionStopHandler_;
    // fadeTween is the fade-out that ends in HideImmediately.
    bool fadingOut_ = false;
};

}  // namespace Game
