/*
 * Turns aiming input into the points of the throw's path and passes them to the trajectory
 * controller. Execute takes the last request of a batch, settles its precision, rebuilds the path
 * and then, if a ball is chosen, the pull line. UpdateTrajectory picks between the computed
 * three-point path and a forced one; both write the shared trajectory vector, whose size therefore
 * can change between requests.
 */
#include "game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.h"

#include <cmath>

#include "framework/logging/Log.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Game {

namespace {

constexpr float Tiny = 1e-5F;

// A vector no longer than Tiny comes back as zero instead of being divided by its length, so a
// missing aim gives no direction rather than NaN.
glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length <= Tiny ? glm::vec3(0.0F) : v / length;
}

// Turns v about the up axis by degrees; a positive angle takes forward (+z) towards +x.
glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

GameUpdateTrajectoryReactiveSystem::GameUpdateTrajectoryReactiveSystem(Dalvo::IEventBus* bus,
                                                                       Dalvo::IDIContainer* diContainer,
                                                                       Dalvo::DIContext diContext)
    : Dalvo::ReactiveSystem<GameUpdateTrajectoryEvent>(bus), diContainer_(diContainer), diContext_(diContext) {}

void GameUpdateTrajectoryReactiveSystem::Initialize() {
    if (diContainer_) {
        stateData = diContainer_->GetReference<GameplayStateData>(diContext_);
        trajectoryController = diContainer_->GetReference<GameBallTrajectoryController>(diContext_);
        ballsController = diContainer_->GetReference<BowlingBallsController>(diContext_);
        gameplayWindow = diContainer_->GetReference<IThrowAimSource>(diContext_);
        if (const auto configs = diContainer_->GetReference<GameplayConfigsProviderService>(diContext_)) {
            gameplayTrajectory = configs->TrajectoryParameters();
            ballsConfig = configs->BallsConfig();
        }
    }
    // Fetched once here; without a rotator the aim is zero and all three points of a built path
    // fall together at the ball.
    if (gameplayWindow) ballRotator = gameplayWindow->GetBallRotator();
}

void GameUpdateTrajectoryReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const GameUpdateTrajectoryEvent& last = *events.back();
    // A negative factor means the request carries none, and the gauge is read instead.
    float precision = last.precisionFactor;
    // Without the HUD (a rig that shows no gauge) the needle stands on the perfect point.
    if (precision < 0.0F) precision = gameplayWindow ? gameplayWindow->GetPrecisionFactor() : 0.5F;
    UpdateTrajectory(precision, last);
    if (stateData) {
        stateData->CallToActionTimer = 0.0F;
        stateData->CanCallToAction = true;
    }
    if (!ballsController || !ballsController->IsBallChosen()) return;
    const auto ball = ballsController->GetChosenBall();
    if (!ball) return;
    // The pull line runs from the shadow to the model; a ball without a shadow parent starts it at
    // the world origin.
    const glm::vec3 shadow = ball->shadowParent ? ball->shadowParent->GetTransform().Position() : glm::vec3(0.0F);
    const glm::vec3 model = ball->model ? ball->model->Position() : ball->GetTransform().Position();
    UpdatePullTrajectory(shadow, model, ball->PowerFactor());
}

void GameUpdateTrajectoryReactiveSystem::UpdateTrajectory(float precision, const GameUpdateTrajectoryEvent& event) {
    if (!gameplayTrajectory) return;
    // A mode without its shape logs (in the lookup) and leaves the last path standing.
    const TrajectoryData* data = gameplayTrajectory->GetTrajectory(gameplayTrajectory->GameplayMode);
    if (!data) return;
    // A forced path may have left another number of points, and the three-point build writes
    // indexes 0 to 2 without checking.
    if (trajectory.size() != 3) trajectory.assign(3, glm::vec3(0.0F));
    if (!ballsController || !ballsController->IsBallChosen()) return;
    const auto ball = ballsController->GetChosenBall();
    if (!ball) return;
    if (event.forcedThrow) {
        UpdateForcedTrajectory(*data, event.forcedPos);
        return;
    }
    BuildThreePointTrajectory(*data, *ball, precision);
}

void GameUpdateTrajectoryReactiveSystem::BuildThreePointTrajectory(const TrajectoryData& data, BowlingBallBase& ball,
                                                                   float precision) {
    const BallParameters* parameters = ballsConfig ? ballsConfig->GetBallParameters(ball.type) : nullptr;
    const bool canFocus = parameters && parameters->canFocus;
    const glm::vec3& wanted = ball.WantedPos();
    // A ball with canFocus starts from z = 0 whatever its wanted position, keeping only the
    // sideways x.
    const glm::vec3 p0(wanted.x, canFocus ? 0.0F : wanted.y, canFocus ? 0.0F : wanted.z);

    const glm::vec3 aim = Normalized(ballRotator ? ballRotator->Rot() : glm::vec3(0.0F));
    glm::vec3 direction(0.0F);
    switch (gameplayTrajectory->GameplayMode) {
        case GameplayModes::CONSTANT_END:
            direction = aim;
            break;
        case GameplayModes::FLOATING_END_WITH_ROT:
            // The hook also swings the end point. With EndSkewMod 2, AngleFactor 10 and angleMult2
            // 4 the aim turns by -5 degrees, from forward towards -x.
            direction = TurnAboutUp(aim, -(ball.EndSkewMod() * ball.AngleFactor()) / data.angleMult2);
            break;
    }

    // Distance to the bend. With range 18 and yStart, MidPointHeightMod and yMult all 1, power 0
    // gives 18 / 3 = 6 and power 1 gives 18 / 2 = 9, so a stronger throw bends later.
    const float middle =
        ball.TrajectoryRange() / (data.yStart * ball.MidPointHeightMod() + 2.0F - ball.PowerFactor() * data.yMult);
    glm::vec3 p1 = p0 + direction * middle;
    // Only the end point takes the focusing ball's own range; the middle above still comes from
    // TrajectoryRange.
    const float end = canFocus ? parameters->maxTrajectoryRange : ball.TrajectoryRange();
    glm::vec3 p2 = p0 + direction * end;

    // Both vectors run from the middle to the end, the second one ending at height 1, so on a
    // level path their cross product points sideways. For a path along +z with p1.y = 0 it is -x;
    // AngleFactor 4, angleMult 8 and SideSkewMod 1 then move the middle 0.5 towards -x.
    const glm::vec3 u = p2 - p1;
    const glm::vec3 v(p2.x - p1.x, 1.0F - p1.y, p2.z - p1.z);
    const glm::vec3 n = Normalized(glm::cross(u, v));
    p1 += n * ball.AngleFactor() / data.angleMult * ball.SideSkewMod();

    // The heights used so far served only the geometry; the finished points all lie at
    // yAboveGround.
    trajectory[0] = {p0.x, data.yAboveGround, p0.z};
    trajectory[1] = {p1.x, data.yAboveGround, p1.z};
    trajectory[2] = {p2.x, data.yAboveGround, p2.z};
    if (trajectoryController) trajectoryController->UpdateTrajectory(trajectory, ball, precision);
}

void GameUpdateTrajectoryReactiveSystem::UpdateForcedTrajectory(const TrajectoryData& data,
                                                                const std::vector<glm::vec3>& forcedPos) {
    // The buffer takes the size of the given path. Heights are replaced as above, and the fixed
    // 0.5 below stands in for the request's precision.
    if (trajectory.size() != forcedPos.size()) trajectory.assign(forcedPos.size(), glm::vec3(0.0F));
    for (std::size_t i = 0; i < forcedPos.size(); ++i) trajectory[i] = {forcedPos[i].x, data.yAboveGround, forcedPos[i].z};
    if (!trajectoryController || !ballsController) return;
    const auto ball = ballsController->GetChosenBall();
    if (ball) trajectoryController->UpdateTrajectory(trajectory, *ball, 0.5F);
}

void GameUpdateTrajectoryReactiveSystem::UpdatePullTrajectory(const glm::vec3& start, const glm::vec3& end, float power) {
    if (trajectoryController) trajectoryController->UpdatePullTrajectory(start, end, power);
}

}  // namespace Game
