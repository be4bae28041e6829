#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Game {

class BowlingBallBase;
class GameplayParametersConfig;
class SplineFollowController;

// Carries a thrown ball along the aiming path: each physics step the body is moved (a kinematic
// move) to the spline follower's point, with the gap between the hand and the path's start
// closing over ballLerpTimeXZ sideways and along and over ballLerpTimeY in height; the height
// closing counts as the lane contact. At the path's end the ball is handed to physics, once.
class BallSplineController : public ::Engine::Behaviour {
public:
    // The height gap counts as closed past this share of ballLerpTimeY.
    static constexpr float GroundHitLerp = 0.99F;

    ::Engine::Ref<BowlingBallBase> ballBase;
    ::Engine::Ref<SplineFollowController> splineFollowController;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    glm::vec3 initialOffset{0.0F};
    float lerpT = 0.0F;

    void Init(::Engine::Ref<BowlingBallBase> ball, ::Engine::Ref<SplineFollowController> follower,
              std::shared_ptr<GameplayParametersConfig> parameters);
    // From the ball's position at the throw: the gap to the path's start begins to close and
    // the follower starts.
    void StartLerping();
    // One physics step on the path; nothing unless the ball rides it.
    void FollowSpline();
    // The follower's end notice (and the ball leaving the lane): hands the ball to physics when
    // it still rides the path. The three balls share one follower, so a notice may reach a ball
    // that has long left its path: it does nothing then.
    void OnTrajectoryEndReached(double percent);
    void ResetState() { canFollowSpline_ = false; }

    bool CanFollowSpline() const { return canFollowSpline_; }
    void SetCanFollowSpline(bool value) { canFollowSpline_ = value; }

private:
    bool canFollowSpline_ = false;
};

}  // namespace Game
