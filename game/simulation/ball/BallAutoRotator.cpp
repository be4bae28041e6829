/*
 * Turns the model each frame by the distance it has moved since the frame before, which it learns
 * by comparing positions rather than by reading a velocity. Step first rolls the model, then adds
 * the side spin while the path is ridden, and stores the position last. SetRotMult fixes the
 * strength and sign of that spin beforehand.
 */
#include "game/simulation/ball/BallAutoRotator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/SplineFollowController.h"

namespace Game {

namespace {

// The unit axis of a turn, or none when the cross product is too short to give a direction.
bool TurnAxis(const glm::vec3& motion, const glm::vec3& other, glm::vec3& axis) {
    const glm::vec3 cross = glm::cross(motion, other);
    const float length = glm::length(cross);
    // The cross product is short both for a ball at rest and for a motion parallel to the other
    // vector; dividing by such a length could give an axis that is not finite.
    if (length < BallAutoRotator::ZeroAxisLength) return false;
    axis = cross / length;
    return true;
}

void TurnAbout(::Engine::Transform& transform, const glm::vec3& axis, float degrees) {
    transform.Rotate(glm::angleAxis(glm::radians(degrees), axis), ::Engine::Space::World);
}

}  // namespace

void BallAutoRotator::Initialize(::Engine::Ref<BowlingBallBase> ballBase, ::Engine::Ref<BallSplineController> splineController,
                                 std::shared_ptr<SplineFollowController> followController, const glm::vec2& distMinMax) {
    ball = std::move(ballBase);
    ballSplineController = std::move(splineController);
    splineFollowController = std::move(followController);
    rotDistMinMax = distMinMax;
}

void BallAutoRotator::SetRotMult(float pointsDif, float arenaMaxDif) {
    const glm::vec2 sideMinMax = ball ? ball->GetRotSide() : BallParameters{}.rotSideMinMax;
    // With a side range of 10 to 30, a pointsDif of -0.5 and an arenaMaxDif of 2, reach is 0.25
    // and rotSide becomes -15. An arenaMaxDif of zero counts as full reach.
    const float reach = arenaMaxDif != 0.0F ? std::clamp(std::abs(pointsDif) / arenaMaxDif, 0.0F, 1.0F) : 1.0F;
    const float sign = pointsDif < 0.0F ? -1.0F : 1.0F;
    rotSide = sign * (sideMinMax.x + reach * (sideMinMax.y - sideMinMax.x));
}

void BallAutoRotator::Update() { Step(); }

void BallAutoRotator::Step() {
    if (!model) return;
    const glm::vec3 position = model->Position();
    const glm::vec3 motion = position - lastPos;
    RollModel(motion, position);
    if (RidesPath()) SpinModel(motion);
    lastPos = position;
}

bool BallAutoRotator::RidesPath() const { return ballSplineController && ballSplineController->CanFollowSpline(); }

void BallAutoRotator::RollModel(const glm::vec3& motion, const glm::vec3& position) {
    glm::vec3 axis;
    // Crossing with the down vector gives a level axis: motion along +z rolls about +x, and a
    // purely vertical motion does not roll.
    if (!TurnAxis(motion, glm::vec3(0.0F, -1.0F, 0.0F), axis)) return;
    const float radius = ball ? ball->GetRadius() : 0.0F;
    if (radius <= 0.0F) return;
    // Arc length over radius is the angle in radians: moving by one radius turns the model about
    // 57.3 degrees.
    float angle = glm::length(motion) / radius * RadiansToDegrees;
    const bool free = ball->rb && !ball->rb->IsKinematic();
    // A ball that is off the path with a kinematic body, or with none, keeps this plain rolling
    // angle.
    if (RidesPath() || free) {
        // Slow at the foul line, full spin further down the lane.
        const glm::vec2 mult = ball->GetRotMult();
        const float span = rotDistMinMax.y - rotDistMinMax.x;
        const float along = span != 0.0F ? std::clamp((position.z - rotDistMinMax.x) / span, 0.0F, 1.0F) : 1.0F;
        angle *= mult.x + along * (mult.y - mult.x);
    }
    TurnAbout(*model, axis, angle);
}

void BallAutoRotator::SpinModel(const glm::vec3& motion) {
    glm::vec3 axis;
    if (!TurnAxis(motion, glm::vec3(-1.0F, 0.0F, 0.0F), axis)) return;
    const double percent = splineFollowController ? splineFollowController->GetPercent() : 0.0;
    // The spin fades with the path: a rotSide of 20 at percent 0.25 turns 15 degrees in this step,
    // and none at the end. Without a follow controller it stays at full strength.
    const float left = 1.0F - static_cast<float>(std::clamp(percent, 0.0, 1.0));
    TurnAbout(*model, axis, rotSide * left);
}

}  // namespace Game
