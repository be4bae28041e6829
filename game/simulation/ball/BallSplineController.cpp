/*
 * Moves the ball from the hand onto the follower's path by adding a shrinking share of the
 * starting gap to the follower's position. StartLerping records that gap and sets
 * canFollowSpline_; FollowSpline, run from the ball's FixedUpdate, does nothing until then.
 * OnTrajectoryEndReached clears the flag, which ends the ride until the next StartLerping or
 * SetCanFollowSpline(true).
 */
#include "game/simulation/ball/BallSplineController.h"

#include <algorithm>
#include <utility>

#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Game {

void BallSplineController::Init(::Engine::Ref<BowlingBallBase> ball, ::Engine::Ref<SplineFollowController> follower,
                                std::shared_ptr<GameplayParametersConfig> parameters) {
    ballBase = std::move(ball);
    splineFollowController = std::move(follower);
    gameplayParameters = std::move(parameters);
}

void BallSplineController::StartLerping() {
    if (!ballBase || !splineFollowController) return;
    initialOffset = ballBase->GetTransform().Position() - splineFollowController->GetInitialPointPosition();
    lerpT = 0.0F;
    canFollowSpline_ = true;
    splineFollowController->EnableFollowing(true);
}

void BallSplineController::FollowSpline() {
    if (!canFollowSpline_ || !ballBase || !splineFollowController || !splineFollowController->follower) return;
    const float lerpTimeXZ = gameplayParameters ? gameplayParameters->ballLerpTimeXZ : 1.0F;
    const float lerpTimeY = gameplayParameters ? gameplayParameters->ballLerpTimeY : 1.0F;
    glm::vec3 n = splineFollowController->follower->GetTransform().Position();
    if (lerpT < 1.0F) {
        lerpT += ::Engine::Time::FixedDeltaTime() / lerpTimeXZ;
        // With ballLerpTimeY at 0.5, a reaches 1 when lerpT is 0.5: the height gap is closed while
        // half the sideways gap remains.
        const float a = lerpT / lerpTimeY;
        const float along = 1.0F - std::clamp(lerpT, 0.0F, 1.0F);
        n.x += initialOffset.x * along;
        n.z += initialOffset.z * along;
        n.y += initialOffset.y * (1.0F - std::clamp(a, 0.0F, 1.0F));
        // Can be true on several steps in a row, until lerpT reaches 1.
        if (a > GroundHitLerp) ballBase->OnGroundHit();
    }
    const float clampX = ballBase->arenaData.BorderDistanceClamp;
    // With a clamp of 0.5, an x of 0.7 becomes 0.5 and -0.7 becomes -0.5.
    const glm::vec3 target(std::min(std::max(n.x, -clampX), clampX), n.y, n.z);
    if (ballBase->rb) ballBase->rb->MovePosition(target);
    else ballBase->GetTransform().SetPosition(target);
}

void BallSplineController::OnTrajectoryEndReached(double /*percent*/) {
    if (!canFollowSpline_) return;
    // The ball is told while canFollowSpline_ is still set.
    if (ballBase) ballBase->OnTrajectoryEndReached();
    canFollowSpline_ = false;
}

}  // namespace Game
