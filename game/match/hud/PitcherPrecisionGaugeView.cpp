/*
 * Runs a needle that sweeps back and forth between 0 and 1 during a pull and draws the gauge, the
 * blink mark and the camera shake from it. StartGame fills the dependencies and stores the rest
 * position, and Show begins a pull at a random phase. Each UpdateIndicator then advances the
 * needle, lets the tutorial pin it on the perfect point, and draws the result. The blockUpdate
 * flag freezes all of this while the cross for a rejected throw plays. Fades share one tween
 * handle, and a finished fade-out ends in HideImmediately, which restores the rest state.
 */
#include "game/match/hud/PitcherPrecisionGaugeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GroupFade.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/animated/InfoBars.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// The x angle, in degrees, of a rotation built the engine's way (z first, then x, then y).
float EulerX(const glm::quat& rotation) {
    // For a rotation composed as Y * X * Z, this term is the sine of the x angle. Rounding can
    // push it slightly past 1, where asin would give NaN, hence the clamp on the next line.
    const float sinX = 2.0F * (rotation.w * rotation.x - rotation.y * rotation.z);
    return glm::degrees(std::asin(std::clamp(sinX, -1.0F, 1.0F)));
}

// Without a configuration service the node defaults hold.
const GameplayParametersConfig& ParametersOrDefaults(const std::shared_ptr<GameplayParametersConfig>& parameters) {
    // Built once on first use and returned by reference, so the result outlives the call in both
    // cases.
    static const GameplayParametersConfig defaults;
    return parameters ? *parameters : defaults;
}

// A point inside the unit disc, from the engine's seeded source.
glm::vec2 InsideUnitCircle() {
    const float angle = ::Engine::Random::Range(0.0F, 2.0F * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area: a quarter of the disc lies within
    // radius 0.5, and sqrt(0.25) is 0.5. Without it the points would crowd at the centre.
    const float radius = std::sqrt(::Engine::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void PitcherPrecisionGaugeView::HalvoranDescribeFields(
    Halvoran::Reflection::FieldListBuilder<PitcherPrecisionGaugeView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(rootObject);
    HALVORAN_FIELD(incorrectThrowCross);
    HALVORAN_FIELD(rootRectTransform);
    HALVORAN_FIELD(gaugeArrow);
    HALVORAN_FIELD(gaugeBlink);
    HALVORAN_FIELD(shotEndLabel);
    HALVORAN_FIELD(perfectParticles);
    HALVORAN_FIELD(gaugeTargetTr);
    HALVORAN_FIELD(gaugeMaxRotation);
    HALVORAN_FIELD(maxGaugeShakingForce);
    HALVORAN_FIELD(maxCameraShakingForce);
    HALVORAN_FIELD(shakeCurve);
    HALVORAN_FIELD(rootRotationCurve);
    HALVORAN_FIELD(rootRotationZCurve);
    HALVORAN_FIELD(fovCurve);
    HALVORAN_FIELD(gaugeTargetTrCurve);
    HALVORAN_FIELD(gaugeBlinkTrCurve);
    HALVORAN_FIELD(gaugeBlinkAlphaCurve);
    HALVORAN_FIELD(mainSizeWhenHide);
    HALVORAN_FIELD(sizeWhenPulledScaler);
    HALVORAN_FIELD(yWhenPulledScaler);
    HALVORAN_FIELD(shotEndLabelFadeTime);
    // The fields from here on carry the injection mark and come from the match context. The
    // tutorial, parameter and gradient configurations are not listed, because StartGame takes them
    // from services by hand.
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(mainCamera).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(arenaDataHolder).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(audio).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(localization).NonPublic().Mark<Dalvo::DIInject>();
}

void PitcherPrecisionGaugeView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    // UpdatePresentation builds each position from this value, so it has to be read while the root
    // is at rest. HideImmediately and Clear both put the root back there.
    if (rootRectTransform) defaultGaugePosition = rootRectTransform->AnchoredPosition();
    if (const auto progression = diContainer.GetReference<Services::TutorialProgressionService>(diContext))
        tutorialConfig = progression->Config();
    // Without this service both pointers keep their value, null on a fresh gauge.
    // ParametersOrDefaults and OnThrowMade cope with null.
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext)) {
        gameplayParameters = configs->GameplayParameters();
        gradientsConfig = configs->GradientsConfig();
    }
    ResetBlink();
    KillFade();
}

void PitcherPrecisionGaugeView::Show(float duration) {
    // The tutorial's waiting time counts from the start of each pull, and a freeze left by a
    // rejected throw ends here.
    timerUpdated = 0.0F;
    blockUpdate = false;
    if (rootObject) rootObject->SetActive(true);
    // Every pull's needle starts rising from its own point.
    gaugeFactor = gaugeTimer = ::Engine::Random::Value();
    // Stops a fade-out still running from the last pull; its completion would otherwise hide the
    // gauge that is now being shown.
    KillFade();
    if (canvasGroup) fadeTween = FadeGroup(canvasGroup, 1.0F, duration);
    // A stop left set from the last pull would pin the needle to the perfect point from the first
    // update on.
    if (tutorialData) tutorialData->EnoughPrecisionStop = false;
}

void PitcherPrecisionGaugeView::Hide(float duration) {
    // The hold event asks for the hide on every update while the pull is too weak; starting the
    // fade again each time would keep it from ever reaching its end.
    if (fadingOut_ && fadeTween.IsActive()) return;
    // Ends a fade-in that may still be running. It also clears fadingOut_, so the flag is set only
    // after the new tween exists.
    KillFade();
    if (!canvasGroup) {
        HideImmediately();
        return;
    }
    fadeTween = FadeGroup(canvasGroup, 0.0F, duration);
    // The callback holds a bare pointer to this gauge, which must stay alive and in place until
    // the fade ends or KillFade stops it.
    fadeTween.OnComplete([this] {
        // The finishing tween is no longer this gauge's to kill.
        fadeTween = {};
        fadingOut_ = false;
        HideImmediately();
    });
    fadingOut_ = true;
}

void PitcherPrecisionGaugeView::HideImmediately() {
    blockUpdate = false;
    if (canvasGroup) canvasGroup->SetAlpha(0.0F);
    if (rootObject) rootObject->SetActive(false);
    if (rootRectTransform) rootRectTransform->SetAnchoredPosition(defaultGaugePosition);
    if (shotEndLabel) {
        // Transparent and scaled to zero is the state from which OnThrowMade pops the label in.
        if (const auto label = shotEndLabel->LabelComponent()) label->SetColor(::Engine::Color{1.0F, 1.0F, 1.0F, 0.0F});
        shotEndLabel->GetTransform().SetLocalScale(glm::vec3(0.0F));
    }
    if (perfectParticles) perfectParticles->Clear();
    if (incorrectThrowCross) incorrectThrowCross->HideImmediately();
    ResetBlink();
    KillFade();
}

void PitcherPrecisionGaugeView::Clear() {
    // Without the tutorial data, ApplyTutorialStop returns at once and NeedleSpeedRange uses the
    // ball's own range.
    tutorialData = nullptr;
    stateData = nullptr;
    tutorialConfig = nullptr;
    blockUpdate = false;
    if (rootRectTransform) rootRectTransform->SetAnchoredPosition(defaultGaugePosition);
    ResetBlink();
    KillFade();
}

// Alpha plays no part: a gauge that is still fading out counts as visible, while one under an
// inactive parent does not.
bool PitcherPrecisionGaugeView::IsVisible() const { return rootObject && rootObject->ActiveInHierarchy(); }

void PitcherPrecisionGaugeView::UpdateIndicator(float powerFactor, float angle, float overPower) {
    if (blockUpdate) return;
    // Taken before the needle moves, so that UpdatePresentation can tell a rising needle from a
    // falling one.
    const float previous = gaugeFactor;
    currentPower = powerFactor;
    currentOverPower = overPower;
    UpdateGaugeFactor(powerFactor);
    if (gaugeArrow) {
        // Maps 0..1 to a swing centred on zero. With a gaugeMaxRotation of 45, a needle at 0 gives
        // -45 degrees, 0.5 gives 0 and 0.8 gives 27.
        const float z = 2.0F * gaugeMaxRotation * std::clamp(gaugeFactor, 0.0F, 1.0F) - gaugeMaxRotation;
        // The arrow's x tilt is read back and kept; y is set to 0 and z carries the needle.
        const float x = EulerX(gaugeArrow->LocalRotation());
        gaugeArrow->SetLocalRotation(::Engine::EulerRotation({x, 0.0F, z}));
    }
    UpdatePresentation(powerFactor, angle, overPower, previous);
}

void PitcherPrecisionGaugeView::UpdatePresentation(float powerFactor, float angle, float overPower,
                                                   float previousFactor) {
    // A hidden gauge stands where its hide left it, and a pull without over-power shakes
    // nothing, so it draws nothing from the run's seeded source either.
    if (!IsVisible()) return;
    const bool tutorial = tutorialData && tutorialData->IsTutorial;
    const float pull = powerFactor + overPower;
    const float amplitude = shakeCurve.Evaluate(overPower);
    const glm::vec2 shake = amplitude > 0.0F ? amplitude * InsideUnitCircle() : glm::vec2(0.0F);
    // A tutorial zeroes the force and not the shake itself, so an over-powered pull still takes
    // its two numbers from the seeded source.
    const float gaugeForce = tutorial ? 0.0F : maxGaugeShakingForce;
    if (rootRectTransform) {
        // Computed from the rest position each time, so shakes don't add up from one update to the
        // next.
        rootRectTransform->SetAnchoredPosition(defaultGaugePosition +
                                               glm::vec2(gaugeForce * shake.x, gaugeForce * shake.y + pull * yWhenPulledScaler));
        // With both sizes at 1.1, a pull of 0.5 gives a scale of 1.1 + 0.55 = 1.65.
        const float k = mainSizeWhenHide + pull * sizeWhenPulledScaler;
        rootRectTransform->GetTransform().SetLocalScale({k, k, 1.0F});
        rootRectTransform->GetTransform().SetLocalRotation(::Engine::EulerRotation(
            {rootRotationZCurve.Evaluate(pull), rootRotationCurve.Evaluate(angle), rootRotationZCurve.Evaluate(angle)}));
    }
    if (gaugeTargetTr) {
        const float c = gaugeTargetTrCurve.Evaluate(gaugeFactor);
        gaugeTargetTr->SetLocalScale({c, c, 1.0F});
    }
    if (gaugeBlink) {
        const bool rising = gaugeFactor > previousFactor;
        // The mark shows only while the needle approaches and leaves the window on one side of the
        // middle: between 0.2 and 0.5 going up, between 0.5 and 0.8 coming down. A move from 0.30
        // to 0.35 shows it, one from 0.35 to 0.30 doesn't. A needle that stands still counts as
        // falling.
        const bool shown = rising ? (0.2F < gaugeFactor && gaugeFactor < 0.5F) : (0.5F < gaugeFactor && gaugeFactor < 0.8F);
        const float b = shown ? gaugeBlinkTrCurve.Evaluate(gaugeFactor) : 0.0F;
        gaugeBlink->GetTransform().SetLocalScale({b, b, 1.0F});
        auto color = gaugeBlink->Color();
        color.a = shown ? gaugeBlinkAlphaCurve.Evaluate(gaugeFactor) : 0.0F;
        gaugeBlink->SetColor(color);
    }
    if (!mainCamera || !arenaDataHolder) return;
    const float cameraForce = tutorial ? 0.0F : maxCameraShakingForce;
    const auto& arena = arenaDataHolder->Data;
    // Without a chosen ball the arena's ordinary camera rotation applies.
    const bool accuracy = ballsController && ballsController->IsBallChosen() && ballsController->GetChosenBall() &&
                          ballsController->GetChosenBall()->type == BowlingBallType::ACCURACY;
    const glm::vec3& rotation = accuracy ? arena.CamRotationAccuracy : arena.CamRotation;
    // The gauge and the camera use the same shake vector, each scaled by its own force, so they
    // jolt together. The curve multiplies the arena's field of view and doesn't replace it.
    mainCamera->UpdateShake(arena.CamChosenBallFoV * fovCurve.Evaluate(pull),
                            {rotation.x + shake.x * cameraForce, rotation.y + shake.y * cameraForce, 0.0F});
}

void PitcherPrecisionGaugeView::ShowIncorrectThrow(bool hideUi) {
    blockUpdate = true;
    if (audio) audio->Play("incorrect_input");
    // Lifts the freeze before asking for the hide.
    const auto finished = [this, hideUi] {
        blockUpdate = false;
        if (hideUi) Hide(0.15F);
    };
    // Without a cross nothing would call back later, so the freeze is lifted at once and the gauge
    // can't stay stuck.
    if (incorrectThrowCross) incorrectThrowCross->Show(finished, true, 0.0F);
    else finished();
}

// OnThrowMade uses the returned key both to look up the word and to find the text gradient, so a
// renamed key has to change in both places.
const char* PitcherPrecisionGaugeView::ShotLabelKey(ThrowLevel throwLevel) {
    switch (throwLevel) {
        case ThrowLevel::Good: return "goodLabel";
        case ThrowLevel::Great: return "greatLabel";
        case ThrowLevel::Perfect: return "perfectLabel";
        case ThrowLevel::Bad: return "badLabel";
        case ThrowLevel::Miss:
        case ThrowLevel::Critical: break;
    }
    return "";
}

// The text, colour and particles take effect at once; only the pop-in is added to the caller's
// sequence.
void PitcherPrecisionGaugeView::OnThrowMade(Tweening::Sequence& sequence, ThrowLevel throwLevel) {
    if (!shotEndLabel) return;
    const std::string key = ShotLabelKey(throwLevel);
    std::string word;
    // Without a localization service the key itself is shown.
    if (!key.empty()) word = localization ? localization->GetString(key) : key;
    shotEndLabel->Text().SetRawString(word);
    const auto label = shotEndLabel->LabelComponent();
    if (label && gradientsConfig) {
        // The label has one colour: the gradient's top stands for the preset.
        if (const auto gradient = gradientsConfig->GetTextGradient(key)) {
            auto color = gradient->Evaluate(0.0F);
            // Keeps the label's current alpha, because the fade joined below is what raises it.
            color.a = label->Color().a;
            label->SetColor(color);
        }
    }
    if (throwLevel == ThrowLevel::Perfect && perfectParticles) perfectParticles->Play();
    const auto labelTransform = ::Engine::Ref<::Engine::Transform>::From(&shotEndLabel->GetTransform());
    // Append places the pop-in after what the sequence already holds, and the alpha tween below is
    // joined to run alongside it. OutBack overshoots full size briefly before settling.
    sequence.Append(Tweening::Scale(labelTransform, glm::vec3(1.0F), shotEndLabelFadeTime).SetEase(Tweening::Ease::OutBack));
    if (label) {
        // Both functions keep their own reference and test it on every call, since the label may
        // be gone before the sequence ends.
        sequence.Join(Tweening::To<float>([label] { return label ? label->Color().a : 1.0F; },
                                          [label](float alpha) {
                                              if (!label) return;
                                              auto color = label->Color();
                                              color.a = alpha;
                                              label->SetColor(color);
                                          },
                                          1.0F, shotEndLabelFadeTime));
    }
}

void PitcherPrecisionGaugeView::UpdateGaugeFactor(float powerFactor) {
    // Scaled time: slow motion slows the needle too.
    const float frameTime = ::Engine::Time::DeltaTime();
    timerUpdated = IsVisible() ? timerUpdated + frameTime : 0.0F;
    // Has to be stored before the new value is computed; ApplyTutorialStop compares the two to
    // detect a crossing.
    lastGaugeFactor = gaugeFactor;

    const glm::vec2 range = NeedleSpeedRange();
    // The range holds the speed at no power and at full power, in phase per second. With a range
    // of (1, 3) and a power of 0.5 the speed is 2, so a frame of 0.1 s adds 0.2.
    gaugeTimer += frameTime * (range.x + std::clamp(powerFactor, 0.0F, 1.0F) * (range.y - range.x));
    // A triangle wave between 0 and 1.
    const float t = std::fmod(gaugeTimer, 2.0F);
    // A phase of 0.3 gives 0.3 on the way up; 1.3 gives 0.7 on the way down. Show starts the phase
    // between 0 and 1, so a pull begins with a rising needle.
    gaugeFactor = t > 1.0F ? 2.0F - t : t;

    // Runs last because it may overwrite the needle value just computed.
    ApplyTutorialStop();
}

glm::vec2 PitcherPrecisionGaugeView::NeedleSpeedRange() const {
    // A zero range stops the needle where it is.
    if (!ballsController || !ballsController->IsBallChosen()) return glm::vec2(0.0F);
    const auto ball = ballsController->GetChosenBall();
    if (!ball) return glm::vec2(0.0F);
    // The tutorial's ranges apply only in these two scenarios; a ball type not listed in the
    // switch falls through to its own range.
    if (tutorialData && tutorialConfig &&
        (tutorialData->IsCurrentScenario(Services::TutorialProgressionService::PitcherScenarioId) || tutorialData->IsCurrentScenario(Services::TutorialProgressionService::AccuracyScenarioId))) {
        switch (ball->type) {
            case BowlingBallType::HEAVY: return tutorialConfig->GaugeFactorMinMaxHeavy;
            case BowlingBallType::FAST: return tutorialConfig->GaugeFactorMinMaxFast;
            case BowlingBallType::ACCURACY: return tutorialConfig->GaugeFactorMinMaxAccuracy;
        }
    }
    return ball->GaugeFactorMinMax();
}

void PitcherPrecisionGaugeView::ApplyTutorialStop() {
    if (!tutorialData || !tutorialConfig) return;
    if (!tutorialData->IsCurrentStep(TutorialStepIds::PitcherPull) && !tutorialData->IsCurrentStep(TutorialStepIds::PitcherArc) &&
        !tutorialData->IsCurrentStep(TutorialStepIds::PitcherPullAccuracy))
        return;
    const float perfect = ParametersOrDefaults(gameplayParameters).PerfectThrowPoint;
    // Once stopped, the needle is pinned on every update until the next Show clears the flag. The
    // phase keeps running underneath.
    if (tutorialData->EnoughPrecisionStop) {
        gaugeFactor = perfect;
    } else {
        // The needle moves in steps and may jump over the point, so a change of side is tested and
        // not equality. With a perfect point of 0.5, a step from 0.46 to 0.53 counts, and so does
        // the way back.
        const bool crossed = (lastGaugeFactor < perfect && perfect < gaugeFactor) ||
                             (lastGaugeFactor > perfect && perfect > gaugeFactor);
        const int attempts = stateData ? stateData->GetThrowAttempt(stateData->CurrentPlayerRoundIndex) : 0;
        // A crossing stops the needle only after enough attempts or enough visible time in this
        // pull; until then it sweeps on and the player has to time the release.
        if (crossed && (attempts > tutorialConfig->ForceTutorialGaugeTimerAfterAttempts ||
                        timerUpdated > tutorialConfig->TutorialStopTimeThreshold)) {
            tutorialData->EnoughPrecisionStop = true;
            gaugeFactor = perfect;
            // Called after the flag and the needle are set, so the receiver already finds the
            // stopped state.
            if (precisionStopHandler_) precisionStopHandler_(true, true);
        }
    }
    const float threshold = tutorialConfig->TutorialPerfectThrowThreshold;
    // The window excludes both ends. With a perfect point of 0.5 and a threshold of 0.05, 0.46 is
    // precise enough and 0.56 is not.
    tutorialData->EnoughPrecision = perfect - threshold < gaugeFactor && gaugeFactor < perfect + threshold;
}

void PitcherPrecisionGaugeView::ResetBlink() {
    if (!gaugeBlink) return;
    gaugeBlink->GetTransform().SetLocalScale(glm::vec3(1.0F));
    gaugeBlink->SetColor(::Engine::Color{1.0F, 1.0F, 1.0F, 1.0F});
}

// Resets the handle and the flag together, so Hide can trust fadingOut_ to speak of the tween it
// holds.
void PitcherPrecisionGaugeView::KillFade() {
    fadeTween.Kill();
    fadeTween = {};
    fadingOut_ = false;
}

}  // namespace Game
