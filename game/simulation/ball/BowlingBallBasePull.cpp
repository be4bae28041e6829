// The ball in the thrower's hand: the drag's arithmetic (sideways move, pull target, power,
// over-power, angle), the over-power shake, the haptic levels, the hold event and the release.

#include "game/simulation/ball/BowlingBallBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Game {

using ::Engine::Ref;
namespace Tweening = ::Engine::Tweening;
using HapticPreset = HapticsControllerService::HapticPreset;

namespace {

// Degrees per radian, 180 divided by pi; RecalculateAngle applies it to the result of std::acos.
constexpr float RadiansToDegrees = 57.29578F;
// Below this product of lengths RecalculateAngle treats one direction as empty and reports zero
// degrees instead of dividing by almost nothing.
constexpr double ZeroAngleProduct = 1e-15;

// A pair of limits applied the way the tuning reads them: the lower one first, so a reversed
// pair gives its lower value.
float LimitLowerFirst(float value, float lower, float upper) {
    // std::clamp would be undefined for a reversed pair, while these two tests always return one
    // of the three arguments.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The over-power setter's test for none.
bool IsZero(float value) {
    // The tolerance grows with the value itself, so in practice only zero and numbers at the very
    // bottom of the float range pass. An over-power of 0.001 is compared with 0.000000001 and
    // counts as real.
    return std::fabs(value) < std::max(1e-6F * std::fabs(value), std::numeric_limits<float>::min() * 8.0F);
}

}  // namespace

// The endless over-power shake of a mesh holder: a fixed random walk of offsets, one every
// 1/vibrato seconds, each turned away from the last by at most the randomness, walked along
// linearly. Its seed is fixed, so a run shakes the same every time.
struct BowlingBallBase::ShakeState {
    // Local offsets of the holder. The first and the last stay at zero, so an endless loop joins
    // without a jump.
    std::vector<glm::vec3> points;
    int vibrato = 10;
    Ref<::Engine::Transform> holder;
    float elapsed = 0.0F;

    // Fills the walk for one loop of the tween. A duration of 2 at 10 shakes per second gives 20
    // steps and 21 points, of which points 1 to 19 are displaced. With a single step there is
    // nothing between the two zero ends, and the holder stays still.
    void Build(float duration, float strength, int shakesPerSecond, float randomness, unsigned seed) {
        vibrato = std::max(1, shakesPerSecond);
        const int count = std::max(1, static_cast<int>(std::lround(duration * static_cast<float>(vibrato))));
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
        std::uniform_real_distribution<float> turn(0.0F, glm::radians(randomness));
        auto randomAxis = [&] {
            glm::vec3 axis(unit(random), unit(random), unit(random));
            // A draw too close to the origin cannot be normalized without blowing up rounding
            // errors, so the up axis stands in for it.
            return glm::length(axis) > 1e-3F ? glm::normalize(axis) : glm::vec3(0.0F, 1.0F, 0.0F);
        };
        points.assign(static_cast<std::size_t>(count) + 1, glm::vec3(0.0F));
        glm::vec3 direction = randomAxis();
        for (int i = 1; i < count; ++i) {
            // The minus sign flips the last direction before the random turn, so successive
            // offsets lie on roughly opposite sides. With a randomness of 0 the holder would swing
            // back and forth on one line. Rotation keeps the length at 1, so each offset is
            // exactly the strength away from the centre.
            direction = glm::angleAxis(turn(random), randomAxis()) * -direction;
            points[static_cast<std::size_t>(i)] = direction * strength;
        }
    }

    // Places the holder for a time in seconds from the start of the loop. At 10 shakes per second,
    // 0.25 gives 2.5, which is halfway between points 2 and 3.
    void Apply(float time) {
        elapsed = time;
        if (!holder || points.size() < 2) return;
        const float at = std::max(0.0F, time) * static_cast<float>(vibrato);
        const auto last = points.size() - 1;
        // The cap keeps index + 1 inside the list. At the very end of the loop the index stays on
        // the last segment and f becomes 1, which gives the closing zero point.
        const auto index = std::min(static_cast<std::size_t>(at), last - 1);
        const float f = std::clamp(at - static_cast<float>(index), 0.0F, 1.0F);
        holder->SetLocalPosition(glm::mix(points[index], points[index + 1], f));
    }
};

// Both are defaulted below the definition of ShakeState, where the type is complete, because
// creating and deleting the object behind shake_ needs the full type.
BowlingBallBase::BowlingBallBase() = default;
BowlingBallBase::~BowlingBallBase() = default;

void BowlingBallBase::OnDestroy() {
    // The tween's setter holds a bare pointer to the shake state, so the tween has to die before
    // the state does.
    shakeTween.Kill();
    shake_.reset();
}
// ---- The drag ----

void BowlingBallBase::ApplyNewX(const glm::vec3& wantedPos) {
    const float x = LimitLowerFirst(wantedPos.x, arenaData.BallPositionMinMaxX.x, arenaData.BallPositionMinMaxX.y);
    // Only x is limited; y and z pass through as the caller gave them.
    wantedPos_ = {x, wantedPos.y, wantedPos.z};
    if (rb) rb->MovePosition(wantedPos_);
    else GetTransform().SetPosition(wantedPos_);
    Fire<GameUpdateTrajectoryEvent>();
}

// Works out where the model should go for a pull and returns it without moving anything. The
// engine stores the result and MoveModelToPos eases the model there. The x limits are relative to
// the position before the hold, while the z limits are absolute.
glm::vec3 BowlingBallBase::ApplyNewZ(const glm::vec3& worldPos) {
    if (!gameplayParameters) return worldPos;
    const GameplayParametersConfig& p = *gameplayParameters;
    const glm::vec3 hold = ballEngine ? ballEngine->PreHoldPos() : glm::vec3(0.0F);
    glm::vec3 wanted = worldPos;
    if (Parameters().canFocus) {
        wanted.x = LimitLowerFirst(worldPos.x, hold.x + p.xMoveMinMaxAccuracy.x, hold.x + p.xMoveMinMaxAccuracy.y);
        // The far limit is the visual one, beyond the point of full power, which leaves the model
        // room to travel into over-power.
        wanted.z = LimitLowerFirst(worldPos.z, p.zMoveMaxVisualAccuracy, p.zMoveMinMaxAccuracy.y);
        wanted.y = worldPos.z > p.zMoveMinMaxAccuracy.y ? arenaData.SelectedBallPositionAccuracy.y : worldPos.y;
    } else {
        wanted.x = LimitLowerFirst(worldPos.x, hold.x + p.xMoveMinMax.x, hold.x + p.xMoveMinMax.y);
        // Ahead of the start of the pull range the ball stays at the height of its radius instead
        // of following the finger up or down.
        wanted.y = worldPos.z > p.zMoveMinMax.y ? GetRadius() : worldPos.y;
        wanted.y = std::min(wanted.y, p.yMoveMaxVisual);
        wanted.z = LimitLowerFirst(worldPos.z, p.zMoveMaxVisual, p.zMoveMinMax.y);
    }
    if (IsTutorialStep(TutorialStepIds::PitcherArc)) {
        // Without a trajectory entry for the current mode this stays 0, and the arc step pulls
        // straight back.
        float arcMult = 0.0F;
        if (trajectoryConfig) {
            for (const auto& data : trajectoryConfig->TrajectoryDatas) {
                if (data.gameplayMode != trajectoryConfig->GameplayMode) continue;
                arcMult = data.tutorialArcMult;
                break;
            }
        }
        // Share of the pull range already covered, at most 1. The sideways shift on the next line
        // grows with it, so in this step x comes from the pull and not from the finger.
        const float pulled = std::min(1.0F, (wanted.z - p.zMoveMinMax.y) / (p.zMoveMinMax.x - p.zMoveMinMax.y));
        wanted.x = GetTransform().Position().x - pulled * arcMult;
        wanted.y = std::min(wanted.y, p.yMoveMaxVisual);
    }
    return wanted;
}

void BowlingBallBase::MoveModelToPos(const glm::vec3& wantedPos) {
    if (!model) return;
    // Covers a share of the remaining distance each frame. A lerp speed of 10 and a frame of 0.02
    // seconds move the model a fifth of the way; the clamp stops a long frame from overshooting
    // the target.
    const float t = std::clamp(::Engine::Time::DeltaTime() * modelPositioningLerpSpeed, 0.0F, 1.0F);
    const glm::vec3 position = model->Position();
    model->SetPosition(position + (wantedPos - position) * t);
}

// Reads the model's actual position, not the wanted one, so power follows the eased movement. With
// a range of x = -2 and y = 0 and a visual limit of -3, z = -1 gives power 0.5 and no over-power,
// while z = -2.5 gives power 1 and over-power 0.5.
void BowlingBallBase::RecalculatePowerFactor() {
    if (!model || !gameplayParameters) return;
    const GameplayParametersConfig& p = *gameplayParameters;
    const bool canFocus = Parameters().canFocus;
    const glm::vec2 zMinMax = canFocus ? p.zMoveMinMaxAccuracy : p.zMoveMinMax;
    const float zMaxVisual = canFocus ? p.zMoveMaxVisualAccuracy : p.zMoveMaxVisual;
    const float z = model->Position().z;
    // Only the top is capped. Ahead of the range's start the factor goes below zero, which is why
    // SetPowerFactor clamps it again for the effect scale.
    SetPowerFactor(std::min(1.0F, (z - zMinMax.y) / (zMinMax.x - zMinMax.y)));
    SetOverPower(std::clamp((z - zMinMax.x) / (zMaxVisual - zMinMax.x), 0.0F, 1.0F));

    if (!IsTutorial() || !tutorialConfig) return;
    const float minimum = tutorialConfig->MinimumTutorialPowerFactor;
    // EnoughForce changes only when the minimum is crossed, so the particle check here runs once
    // per crossing. While it is set, the engine stops giving the model new targets during most
    // tutorial steps.
    if (!tutorialData->EnoughForce && powerFactor_ > minimum) {
        tutorialData->EnoughForce = true;
        CheckPowerParticles(minimum != 0.0F ? std::clamp(powerFactor_ / minimum, 0.0F, 1.0F) : 1.0F);
    } else if (powerFactor_ <= minimum && tutorialData->EnoughForce) {
        tutorialData->EnoughForce = false;
    }
}

void BowlingBallBase::SetPowerFactor(float value) {
    powerFactor_ = value;
    if (effectController && effectController->throwableEffect && gameplayParameters) {
        const glm::vec2 scale = gameplayParameters->BallEffectScaleMinMax;
        effectController->throwableEffect->SetEffectScale(scale.x + std::clamp(value, 0.0F, 1.0F) * (scale.y - scale.x));
    }
    CheckVibrationLevel();
    CheckPowerParticles(value);
}

void BowlingBallBase::SetOverPower(float value) {
    overPower_ = value;
    CheckVibrationLevel();
    if (IsZero(value)) {
        if (autoRotator) autoRotator->SetEnabled(true);
        TryStopShaking(false);
    } else if (!shakeTween) {
        // The rotator is off while the shake runs and comes back once over-power returns to zero.
        // The surrounding test on the tween keeps repeated calls during a drag from restarting the
        // shake.
        if (autoRotator) autoRotator->SetEnabled(false);
        StartShake();
    }
}

Ref<::Engine::GameObject> BowlingBallBase::ActiveSideModel() const {
    // With no match state the player's model is used.
    const bool player = !stateData || stateData->WhoThrowsNow == PlayerType::Player;
    return player ? playerModel : opponentModel;
}

void BowlingBallBase::StartShake() {
    const auto holder = ActiveSideModel();
    if (!holder) return;
    if (!shake_) shake_ = std::make_unique<ShakeState>();
    // The holder is remembered here so that TryStopShaking recentres the same model even if the
    // throwing side has changed since.
    shake_->holder = Ref<::Engine::Transform>::From(&holder->GetTransform());
    shake_->Build(ShakeDuration, shakeStr, shakeVibrato, ShakeRandomness, static_cast<unsigned>(ballIndex_) + 1U);
    ShakeState* state = shake_.get();
    // Runs linearly from 0 to the duration in that same duration, so the value handed to Apply is
    // the elapsed time in seconds.
    shakeTween = Tweening::To<float>([state] { return 0.0F; }, [state](float t) { state->Apply(t); }, ShakeDuration,
                                     ShakeDuration);
    shakeTween.SetEase(Tweening::Ease::Linear).SetLoops(Tweening::EndlessLoops).SetTarget(shake_->holder);
}

void BowlingBallBase::TryStopShaking(bool instant) {
    if (!shakeTween) return;
    shakeTween.Kill();
    // An empty handle is what SetOverPower tests before it starts a new shake.
    shakeTween = {};
    const auto holder = shake_ ? shake_->holder : Ref<::Engine::Transform>();
    if (!holder) return;
    if (instant) holder->SetLocalPosition(glm::vec3(0.0F));
    else Tweening::Move(holder, glm::vec3(0.0F), ShakeReturnDuration, ::Engine::Space::Self);
}

// Signed angle between the hold position's height direction and the model's offset from the hold,
// scaled by height over width of the screen. Without a camera, a hold height of 1 and a model
// offset of (1, 1) give +45 degrees; on a 1080 by 1920 screen that becomes 80.
void BowlingBallBase::RecalculateAngle() {
    if (!model) return;
    const glm::vec3 hold = ballEngine ? ballEngine->PreHoldPos() : glm::vec3(0.0F);
    const glm::vec3 m = model->Position();
    glm::vec3 a(0.0F, hold.y, hold.z);
    glm::vec3 b(m.x - hold.x, m.y, m.z);
    if (mainCam && mainCam->Camera) {
        a = mainCam->Camera->ViewportToScreenPoint(a);
        b = mainCam->Camera->ViewportToScreenPoint(b);
    }
    const double ax = a.x;
    const double ay = a.y;
    const double bx = b.x;
    const double by = b.y;
    const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    double angle = 0.0;
    if (lengths >= ZeroAngleProduct)
        angle = std::acos(std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0)) * static_cast<double>(RadiansToDegrees);
    // Cross product of the two directions: for a hold point above the origin, a model to its right
    // gives a positive angle.
    const double sign = ay * bx - ax * by >= 0.0 ? 1.0 : -1.0;
    const double aspect = static_cast<double>(::Engine::Screen::Height()) / static_cast<double>(::Engine::Screen::Width());
    angleFactor_ = static_cast<float>(sign * angle * aspect);
}

void BowlingBallBase::RecalculateShadowScale() {
    if (effectController) effectController->RecalculateShadowScale(powerFactor_);
}

void BowlingBallBase::RecalculateShadowColor() {
    if (effectController) effectController->RecalculateShadowColor(powerFactor_);
}

void BowlingBallBase::TryEnableShadow() {
    if (shadowParent && !shadowParent->ActiveSelf()) shadowParent->SetActive(true);
}

// Runs on each change of power or over-power, so the last level is remembered and each feedback
// starts only when the level changes. The level constants must stay in rising order because they
// are compared by size. A power exactly at the minimum, without over-power, leaves the level as it
// is.
void BowlingBallBase::CheckVibrationLevel(bool forceStop) {
    const float minimum = gameplayParameters ? gameplayParameters->minimumPowerFactor : 0.39F;
    auto stop = [this] {
        if (hapticsController) hapticsController->StopHaptics();
    };
    auto play = [this](HapticPreset preset) {
        if (hapticsController) hapticsController->PlayHapticPreset(preset);
    };
    if (forceStop) {
        powerFactorHapticLevel = HapticNone;
        stop();
    } else if (overPower_ > StrongOverPower) {
        if (powerFactorHapticLevel == HapticStrongOverPower) return;
        if (hapticsController) hapticsController->PlayHapticPresetInLoop(HapticPreset::Warning, WarningLoopDelay);
        powerFactorHapticLevel = HapticStrongOverPower;
    } else if (overPower_ > SomeOverPower) {
        if (powerFactorHapticLevel == HapticOverPower) return;
        stop();
        // The impact marks a rise only. Falling back from strong over-power ends the warning loop
        // and stays silent.
        if (powerFactorHapticLevel <= HapticEnoughPower) play(HapticPreset::MediumImpact);
        powerFactorHapticLevel = HapticOverPower;
    } else if (powerFactor_ > minimum) {
        if (powerFactorHapticLevel == HapticEnoughPower) return;
        stop();
        if (powerFactorHapticLevel == HapticNone) play(HapticPreset::RigidImpact);
        powerFactorHapticLevel = HapticEnoughPower;
    } else if (powerFactor_ < minimum && powerFactorHapticLevel > HapticNone) {
        powerFactorHapticLevel = HapticNone;
        stop();
    }
}

void BowlingBallBase::TriggerOnHold(bool ended) {
    // Ends a running warning loop before listeners hear that the hold is over.
    if (ended) CheckVibrationLevel(true);
    if (OnHold.Count() > 0) OnHold.Invoke(powerFactor_, angleFactor_, ended, overPower_);
}

// Decides between a throw and a return to the hand. The power must be strictly above the minimum,
// and in tutorial steps other than the wait for points both force and precision must have been
// reached.
void BowlingBallBase::ReleaseBall() {
    if (shadowParent) shadowParent->SetActive(false);
    CheckPowerParticles(0.0F);
    const bool tutorialGate = IsTutorial() && !IsTutorialStep(TutorialStepIds::PitcherWaitForPoints);
    const bool blocked = tutorialGate && (!tutorialData->EnoughForce || !tutorialData->EnoughPrecision);
    const float minimum = gameplayParameters ? gameplayParameters->minimumPowerFactor : 0.39F;
    if (powerFactor_ > minimum && !blocked) {
        const std::vector<glm::vec3>* forcedPos = nullptr;
        if (tutorialConfig) {
            if (IsTutorialStep(TutorialStepIds::PitcherPull)) forcedPos = &tutorialConfig->HeavyPos;
            else if (IsTutorialStep(TutorialStepIds::PitcherArc)) forcedPos = &tutorialConfig->FastPos;
            else if (IsTutorialStep(TutorialStepIds::PitcherPullAccuracy)) forcedPos = &tutorialConfig->AccuracyPos;
        }
        if (forcedPos) {
            // The forced path goes out before the throw-ended event, so listeners have it when the
            // throw starts. The pull's own values are replaced by full power, no angle and no
            // over-power.
            auto trajectory = std::make_shared<GameUpdateTrajectoryEvent>();
            trajectory->precisionFactor = 0.5F;
            trajectory->forcedThrow = true;
            trajectory->forcedPos = *forcedPos;
            if (eventBus) eventBus->Fire(trajectory);
            Fire<GameThrowEndedEvent>(1.0F, 0.0F, 0.0F);
        } else {
            Fire<GameThrowEndedEvent>(powerFactor_, angleFactor_, overPower_);
        }
        // Blocks further drags of a thrown ball. The engine's OnRelease tests the input flag only
        // on entry, so its remaining clean-up still runs.
        if (ballEngine) ballEngine->EnableBallInput(false);
        return;
    }
    ResetPositionToPreHold();
}

void BowlingBallBase::ResetPositionToPreHold() {
    // Depends on the engine still holding the position from before the pull, so this has to run
    // before OnRelease clears it.
    if (model) model->SetPosition(ballEngine ? ballEngine->PreHoldPos() : model->Position());
    Fire<GameBallChosenEvent>(ballIndex_, true);
    SetPowerFactor(0.0F);
    // Must follow the power reset: only now does the haptic level see both values at zero, and any
    // shake eases back to the centre.
    SetOverPower(0.0F);
    angleFactor_ = 0.0F;
    if (autoRotator) autoRotator->SetEnabled(true);
}

}  // namespace Game
