#include "game/match/systems/GameBallLaunchReactiveSystem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "platform/engine/GameObject.h"

namespace Game {

float GameBallLaunchReactiveSystem::ReleaseSpeed(float powerFactor, const glm::vec2& speedRange) {
    return speedRange.x + std::clamp(powerFactor, 0.0F, 1.0F) * (speedRange.y - speedRange.x);
}

void GameBallLaunchReactiveSystem::Initialize() {
    release_ = FromMatch<GameplayReleaseData>();
    balls_ = FromMatch<BowlingBallsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
}

void GameBallLaunchReactiveSystem::Execute(Events& events) {
    if (events.empty() || !balls_ || !trajectory_ || !configs_ || !configs_->GameplayParameters()) return;
    const auto& last = *events.back();
    auto ball = balls_->GetChosenBall();
    if (!ball) return;
    ball->TryStopShaking(true);
    // In the hand the ball is where its model was pulled to.
    const glm::vec3 at = ball->model->Position();
    ball->GetTransform().SetPosition(at);
    ball->model->SetLocalPosition(glm::vec3(0.0F));
    const float speed = ReleaseSpeed(last.powerFactor, configs_->GameplayParameters()->PowerToSpeedMultMinMax);
    balls_->Throw(trajectory_->splineReal, speed, last.overPower);
    if (release_) release_->launched = true;
}

}  // namespace Game
