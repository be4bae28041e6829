// The thrown ball from the bowler's hand to rest: the throw along the aiming path, the hand-over
// to physics, the lane, gutter, finish-line and pin contacts, the crowd reactions with their slow
// motion, and the stop test.

#include "game/simulation/ball/BowlingBallBase.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/ball/BallAudioController.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/ThrowableEffectController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Time.h"

namespace Game {

using ::Engine::CollisionDetectionMode;
using ::Engine::Ref;
using ::Engine::RigidbodyInterpolation;

namespace {

constexpr double PathMiddle = 0.5;
// Where the nearest pin of the crowd reaction starts out before any pin is seen.
constexpr float NoPinZ = 20.0F;

}  // namespace

// Starts the ball along the aiming path. The path is fed first because the rotation, the first
// step and the crowd check all read it, and thrown is set last, so HasStopped cannot report a stop
// before the setup is done.
void BowlingBallBase::Throw(const Ref<::Engine::Spline>& spline, float power, float overPower) {
    if (!splineFollowController || !ballSplineController) {
        Halvoran::Log::Error("The ball cannot be thrown: it has no spline follower or no path follower of its own.");
        return;
    }
    const float overPowerMult = gameplayParameters ? gameplayParameters->overPowerMult : 0.1F;
    // Over-power adds speed on top of the power. With a multiplier of 0.1, power 1 and over-power
    // 0.5 scale the speed by 1.05. The result replaces ballSpeed, which the first step, the
    // hand-over to physics and the crowd lead then use.
    ballSpeed = std::max(MinimumThrowSpeed, ballSpeed * (overPowerMult * overPower + power));

    const auto pathFollower = ballSplineController;
    splineFollowController->Feed(spline, ballSpeed, [pathFollower](double percent) {
        // Tested when the path ends, not when it is fed, since the follower may be gone by then.
        if (pathFollower) pathFollower->OnTrajectoryEndReached(percent);
    });
    if (autoRotator) autoRotator->SetRotMult(splineFollowController->GetMidPointPosDif(), arenaData.BorderDistance * 2.0F);
    GetTransform().SetParent(initialParent.Get(), true);
    InitialStep();
    if (rb) rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    ballSplineController->StartLerping();
    Fire<GameUpdateBallStateEvent>(BallStates::ANIMATION, false);
    CheckPossibleReactionSFX();
    thrown = true;
}

// Closes part of the gap between the hand and the path's start, as far as the ball travels in one
// frame. At speed 10 and a frame of 0.02 seconds the step is 0.2, so a gap of 1 keeps 80 percent
// of its offset and a gap of 0.1 closes at once.
void BowlingBallBase::InitialStep() {
    if (!splineFollowController || !splineFollowController->follower) return;
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 start = splineFollowController->GetInitialPointPosition();
    const float gap = glm::length(p - start);
    // A hand already on the path's start has no gap left to close.
    const float f = gap > 0.0F ? std::clamp(ballSpeed * ::Engine::Time::DeltaTime() / gap, 0.0F, 1.0F) : 1.0F;
    const glm::vec3 placed = splineFollowController->follower->GetTransform().Position() + (1.0F - f) * (p - start);
    GetTransform().SetPosition(placed);
}

// Hands the ball to physics, sending it on in the direction it last moved at the speed of the
// throw.
void BowlingBallBase::OnTrajectoryEndReached() {
    GetTransform().SetParent(initialParent.Get(), true);
    if (!rb) return;
    // A kinematic body is not driven by its velocity, so this has to come before the velocity is
    // set.
    rb->SetIsKinematic(false);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    const glm::vec3 travel = model ? model->Position() - lastPos : glm::vec3(0.0F);
    const float length = glm::length(travel);
    // A ball that has not moved since lastPos has no direction; it gets zero velocity instead of a
    // division by zero.
    const glm::vec3 direction = length > ZeroDirectionLength ? travel / length : glm::vec3(0.0F);
    rb->SetVelocity(direction * ballSpeed);
}

void BowlingBallBase::OnGroundHit() {
    // Only the first touch counts. CheckBorders also waits for this flag, so a ball still in the
    // air is never reported as out.
    if (hitGround) return;
    currentGround = SlideGround;
    if (ballAudioController) ballAudioController->OnGroundHit();
    hitGround = true;
    // A ball that lands beyond the border keeps its effects off but still reports the hit.
    if (WithinTrackBounds() && effectController) {
        effectController->SetAllEffectsActive(true);
        if (effectController->throwableEffect) effectController->throwableEffect->SetParticlesActive(true);
    }
    Fire<GameBallGroundHitEvent>(type);
}

bool BowlingBallBase::WithinTrackBounds() const {
    const float x = GetTransform().Position().x;
    // Measured at the ball's centre and symmetric around x = 0. A centre exactly on the border
    // counts as outside.
    return -arenaData.BorderDistance < x && x < arenaData.BorderDistance;
}

// Reports crossings, not positions: outOfBorder remembers the side, so each change fires one event
// however often this is called. Past the finish line nothing more is reported.
void BowlingBallBase::CheckBorders() {
    if (currentGround == SlideEndGround || !hitGround) return;
    const bool within = WithinTrackBounds();
    if (within && outOfBorder) {
        outOfBorder = false;
        Fire<GameUpdateBallStateEvent>(BallStates::ANIMATION, false);
    } else if (!within && !outOfBorder) {
        if (ballSplineController)
            ballSplineController->OnTrajectoryEndReached(splineFollowController ? splineFollowController->GetPercent() : 1.0);
        outOfBorder = true;
        currentGround = ChannelGround;
        if (ballAudioController) ballAudioController->OnBorderHit();
        if (effectController) effectController->SetAllEffectsActive(false);
        Fire<GameUpdateBallStateEvent>(BallStates::OUT_OF_BORDER, hitPins);
    }
}

void BowlingBallBase::OnTriggerEnter(::Engine::Collider& other) {
    // The ground value doubles as the latch here: a second finish collider changes nothing.
    if (!other.CompareTag(SlideFinishTag) || currentGround == SlideEndGround) return;
    currentGround = SlideEndGround;
    if (ballAudioController) ballAudioController->SlideFinishHit();
    Fire<GameUpdateBallStateEvent>(BallStates::FINISH_LINE, hitPins);
}

void BowlingBallBase::OnCollisionEnter(const ::Engine::Collision& collision) {
    // Only the ball's own sphere counts, not another collider of its body.
    if (col && collision.thisCollider && collision.thisCollider != col) return;
    if (hitPins || !collision.collider) return;
    // The tag may sit on the collider or on the body it belongs to, so either one is enough.
    const bool pinTagged =
        collision.collider->CompareTag(PinTag) || (collision.rigidbody && collision.rigidbody->CompareTag(PinTag));
    if (!pinTagged) return;
    Ref<PinBase> pin = collision.collider->GetGameObject().GetComponentInParent<PinBase>();
    // The collider's parents are searched first, then the body. The event is fired even when
    // neither yields a pin, so its listeners must accept an empty one.
    if (!pin && collision.rigidbody) pin = collision.rigidbody->GetGameObject().GetComponent<PinBase>();
    const glm::vec3 velocity = rb ? rb->Velocity() : glm::vec3(0.0F);
    Fire<GameBallHitPinEvent>(Ref<BowlingBallBase>::From(this), velocity, GetTransform().Position(), pin);
    // From here on, further pin contacts are ignored, and the later out-of-border and finish-line
    // events report that pins were hit.
    hitPins = true;
    if (ballAudioController && ballAudioController->TryPlayHitReaction() && gameplayParameters) {
        // Cleared because the ending slow motion is fired right here; EndPendingSlowMotion would
        // otherwise fire it again.
        slowMotionStarted_ = false;
        FireSlowMotion(gameplayParameters->endTargetValue, gameplayParameters->endDuration, gameplayParameters->endEase);
    }
}

// Decides at the throw whether the crowd may react, and where along z. It needs slow motions left
// in the match and either an accuracy ball or a fast ball facing few pins, then looks for pins by
// casting a sphere along the path's final direction.
void BowlingBallBase::CheckPossibleReactionSFX() {
    if (!ballAudioController || !gameplayParameters) return;
    BallAudioController& audio = *ballAudioController;
    const GameplayParametersConfig& p = *gameplayParameters;
    const int used = stateData ? stateData->slowMoApplied : 0;
    const bool fastWithFewPins =
        type == BowlingBallType::FAST && pinsController && pinsController->GetActivePins().size() < FastReactionMaxPins;
    const bool possible = used < p.maxSlowMosPerMatch && (type == BowlingBallType::ACCURACY || fastWithFewPins);
    if (!possible || !splineFollowController) {
        audio.useReactionSFX = false;
        return;
    }

    const glm::vec3 direction = splineFollowController->GetApproximateFinalDirection();
    // A fast ball is cast from the end of its path, an accuracy ball from the middle.
    const glm::vec3 point = type == BowlingBallType::FAST ? splineFollowController->GetEndPointPosition()
                                                          : splineFollowController->GetPointPosition(PathMiddle);
    const float radius = GetRadius();
    std::vector<Ref<PinBase>> pins;
    // A path with no final direction points at nothing.
    if (glm::length(direction) > ZeroDirectionLength) {
        const std::size_t hits = ::Engine::Physics::SphereCastNonAlloc(
            {point.x, radius, point.z}, ReactionCastRadiusMult * radius, direction, std::span(reactionHits_),
            ReactionCastDistance, 1 << PhysicsLayers::Pin);
        for (std::size_t i = 0; i < hits; ++i) {
            const auto& body = reactionHits_[i].rigidbody;
            if (!body) continue;
            const auto pin = body->GetGameObject().GetComponent<PinBase>();
            // Several colliders of one pin can each produce a hit, so a pin is added only once.
            if (pin && std::ranges::find(pins, pin) == pins.end()) pins.push_back(pin);
        }
        // The buffer is a member and would otherwise keep references to these pins after the
        // check.
        for (auto& hit : reactionHits_) hit = {};
    }
    float nearest = NoPinZ;
    for (const auto& pin : pins) {
        lastPossibleHitPinZ = std::max(lastPossibleHitPinZ, pin->startingPos.z);
        // The search starts from NoPinZ, so a pin farther away than that does not move the start
        // of the reaction back.
        nearest = std::min(nearest, pin->startingPos.z);
    }
    audio.useReactionSFX = !pins.empty();
    if (pins.empty()) return;
    audio.playCrowdCreationStart = true;
    const float k = p.UseSlowMotion ? p.crowdReactionMult : 1.0F;
    // The lead grows with the speed, so the reaction begins about the same time before the pins
    // for slow and fast balls. A nearest pin at 18, a lead of 0.5, a speed of 10 and a factor of 1
    // give a start at 13.
    crowdReactionStartZ = nearest - ReactionLeadMult * ballSpeed * k;
}

// Follows the ball along z using the two marks set at the throw. Passing the first starts the slow
// motion, unless the ball is out of the border, and passing the farthest pin in its way ends it
// with the miss reaction.
void BowlingBallBase::CheckReactionSFX() {
    if (!ballAudioController || !ballAudioController->useReactionSFX || !gameplayParameters) return;
    const GameplayParametersConfig& p = *gameplayParameters;
    const float z = GetTransform().Position().z;
    if (z > crowdReactionStartZ && !outOfBorder && ballAudioController->TryPlayWooReaction()) {
        slowMotionStarted_ = true;
        FireSlowMotion(p.startTargetValue, p.startDuration, p.startEase);
    }
    if (z > lastPossibleHitPinZ && ballAudioController->TryPlayMissReaction()) {
        slowMotionStarted_ = false;
        FireSlowMotion(p.endTargetValue, p.endDuration, p.endEase);
    }
}

// Ends a slow motion that was started but met neither a hit nor a miss. The flag makes repeated
// calls harmless, and clearing useReactionSFX keeps CheckReactionSFX from starting another.
void BowlingBallBase::EndPendingSlowMotion() {
    if (!slowMotionStarted_) return;
    slowMotionStarted_ = false;
    if (ballAudioController) {
        ballAudioController->useReactionSFX = false;
        ballAudioController->playCrowdCreationStart = false;
    }
    if (gameplayParameters)
        FireSlowMotion(gameplayParameters->endTargetValue, gameplayParameters->endDuration, gameplayParameters->endEase);
}

bool BowlingBallBase::HasStopped() const {
    if (!thrown) return false;
    // Past the finish line the ball counts as stopped even while it is still moving.
    if (currentGround == SlideEndGround) return true;
    // On the path the ball is not carried by its body's velocity, so a low speed there says
    // nothing about rest.
    const bool riding = ballSplineController && ballSplineController->CanFollowSpline();
    const float speed = rb ? glm::length(rb->Velocity()) : 0.0F;
    return !riding && speed < StoppedSpeed;
}

}  // namespace Game
