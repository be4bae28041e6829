/*
 * Turns a release into a throw. Execute settles the ball's position, works out its speed and packs
 * the throw into a launch closure, which runs at once without bowlers or is handed to the
 * character controller to run at the unpin time.
 */
#include "game/match/systems/GameBallLaunchReactiveSystem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "platform/engine/GameObject.h"

namespace Game {

// Linear between x and y: a range of 2 to 6 with factor 0.5 gives 2 + 0.5 * 4 = 4, and a factor of
// 1.4 is clamped to 1 and gives 6.
float GameBallLaunchReactiveSystem::ReleaseSpeed(float powerFactor, const glm::vec2& speedRange) {
    return speedRange.x + std::clamp(powerFactor, 0.0F, 1.0F) * (speedRange.y - speedRange.x);
}

void GameBallLaunchReactiveSystem::Initialize() {
    release_ = FromMatch<GameplayReleaseData>();
    balls_ = FromMatch<BowlingBallsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    stateData_ = FromMatch<GameplayStateData>();
    characters_ = FromMatch<CharacterControllerBase>();
    camera_ = FromMatch<GameMainCameraController>();
}

void GameBallLaunchReactiveSystem::Execute(Events& events) {
    if (events.empty() || !balls_ || !trajectory_ || !configs_ || !configs_->GameplayParameters()) return;
    const auto& last = *events.back();
    auto ball = balls_->GetChosenBall();
    if (!ball) return;
    ball->TryStopShaking(true);
    // In the hand the ball is where its model was pulled to.
    const glm::vec3 at = ball->model->Position();
    // The ball takes over the model's place and the model's own offset is then zeroed. The place
    // has to be read before either write, or the pulled position would be lost.
    ball->GetTransform().SetPosition(at);
    ball->model->SetLocalPosition(glm::vec3(0.0F));
    const float speed = ReleaseSpeed(last.powerFactor, configs_->GameplayParameters()->PowerToSpeedMultMinMax);
    // The path as it is at the release: the swing takes longer than a pass.
    auto launch = [balls = balls_, release = release_, spline = trajectory_->splineReal, speed,
                   overPower = last.overPower] {
        balls->Throw(spline, speed, overPower);
        if (release) release->launched = true;
    };
    // Both are needed for the swing: the controller to play it and the state data to tell whose
    // bowler to show.
    if (!characters_ || !stateData_) {
        launch();
        return;
    }
    characters_->SwitchRenderersActive(true, stateData_->WhoThrowsNow);
    characters_->SetPositionX(at.x);
    characters_->BeginThrowAnimation();
    // The camera steps back to the throw pose over the bowler's shoulder, then follows again.
    if (camera_) camera_->StartBallThrowing([camera = camera_] { camera->ReturnAnims(); });
    // The closure holds its own shared pointers and values instead of this, so it can run later
    // without relying on this system. It is moved because nothing uses it afterwards.
    characters_->WaitForThrowUnpinTime(std::move(launch));
}

}  // namespace Game
