#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Game {

class BallSplineController;
class BowlingBallBase;
class SplineFollowController;

// Turns the ball's visual model so that it rolls with its own motion, and, while the ball rides
// the aiming path, spins it sideways by an amount that falls off along the path. The ball enables
// and disables it; it never moves the model, only turns it.
class BallAutoRotator : public ::Engine::Behaviour {
public:
    static constexpr float RadiansToDegrees = 57.29578F;
    // A motion this short has no direction: the model does not turn.
    static constexpr float ZeroAxisLength = 1e-5F;

    // Set on the template.
    ::Engine::Ref<::Engine::Transform> model;

    HALVORAN_FIELDS(BallAutoRotator) { HALVORAN_FIELD(model); }

    // Given at Initialize.
    ::Engine::Ref<BowlingBallBase> ball;
    ::Engine::Ref<BallSplineController> ballSplineController;
    std::shared_ptr<SplineFollowController> splineFollowController;
    glm::vec2 rotDistMinMax{0.0F};
    // Side spin in degrees, signed by the path's bend (SetRotMult).
    float rotSide = 0.0F;
    glm::vec3 lastPos{0.0F};

    void Initialize(::Engine::Ref<BowlingBallBase> ballBase, ::Engine::Ref<BallSplineController> splineController,
                    std::shared_ptr<SplineFollowController> followController, const glm::vec2& distMinMax);
    // At the throw: pointsDif is the sideways reach of the path's middle point, arenaMaxDif the
    // widest reach the lane allows.
    void SetRotMult(float pointsDif, float arenaMaxDif);

    // One frame's turn of the model from its motion since lastPos; then lastPos follows it.
    void Step();

protected:
    void Update() override;

private:
    void RollModel(const glm::vec3& motion, const glm::vec3& position);
    void SpinModel(const glm::vec3& motion);
    bool RidesPath() const;
};

}  // namespace Game
