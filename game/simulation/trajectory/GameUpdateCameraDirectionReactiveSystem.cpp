/*
 * Yaws and rolls the camera rig in proportion to the latest aim change. Initialize fetches the
 * camera, the balls controller and the ball configuration, and each is tested before use. Execute
 * answers a batch of requests by its last one alone, handing the delta to UpdateCam unless the
 * chosen ball has canFocus set.
 */
#include "game/simulation/trajectory/GameUpdateCameraDirectionReactiveSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Transform.h"

namespace Game {

namespace {

// The pitch of a rotation in that order, in 0..360 degrees.
float Pitch(const glm::quat& rotation) {
    // This matrix element is minus the sine of the pitch. Rounding can push it just past 1, where
    // asin yields NaN, hence the clamp. A sine of -0.5 gives -30, returned as 330.
    const glm::mat3 m = glm::mat3_cast(rotation);
    float degrees = glm::degrees(std::asin(std::clamp(-m[2][1], -1.0F, 1.0F)));
    if (degrees < 0.0F) degrees += 360.0F;
    return degrees;
}

}  // namespace

GameUpdateCameraDirectionReactiveSystem::GameUpdateCameraDirectionReactiveSystem(Dalvo::IEventBus* bus,
                                                                                 Dalvo::IDIContainer* container,
                                                                                 Dalvo::DIContext context)
    : Dalvo::ReactiveSystem<GameUpdateCameraDirectionEvent>(bus), diContainer(container), diContext(context) {}

void GameUpdateCameraDirectionReactiveSystem::Initialize() {
    if (diContainer) {
        cameraController = diContainer->GetReference<GameMainCameraController>(diContext);
        ballsController = diContainer->GetReference<BowlingBallsController>(diContext);
        if (const auto configs = diContainer->GetReference<GameplayConfigsProviderService>(diContext))
            ballConfig = configs->BallsConfig();
    }
}

void GameUpdateCameraDirectionReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (ballsController && ballsController->IsBallChosen() && ballConfig) {
        if (const auto ball = ballsController->GetChosenBall()) {
            const BallParameters* parameters = ballConfig->GetBallParameters(ball->type);
            if (parameters && parameters->canFocus) return;
        }
    }
    UpdateCam(events.back()->delta);
}

void GameUpdateCameraDirectionReactiveSystem::UpdateCam(float delta) {
    if (!cameraController || !ballConfig) return;
    // A zero aim range would turn the rig by a division by zero; it stands then.
    if (ballConfig->rangeMinMax.x == 0.0F) return;
    // A delta of 5 over a range of 10 gives half of each maximum angle, and -5 the same with the
    // sign turned; nothing caps k at 1.
    const float k = std::fabs(delta / ballConfig->rangeMinMax.x);
    const float s = delta > 0.0F ? 1.0F : -1.0F;
    auto& rig = cameraController->GetTransform();
    // Pitch is read back and kept while yaw and roll are set anew, so repeating a delta adds no
    // further turn.
    const float pitch = Pitch(rig.Rotation());
    rig.SetRotation(::Engine::EulerRotation({pitch, ballConfig->rotationMaxAngle * k * s, ballConfig->skewMaxAngle * k * s}));
}

}  // namespace Game
