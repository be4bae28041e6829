/*
 * Points the aim control from the chosen ball toward one drawn standing pin and opens the way for
 * the throw. The rotation is set before GameUpdateTrajectoryEvent is fired, so the event follows
 * the new aim. GameAiThrowBallReactSystem later reads the sign of the rotator's x to choose its
 * angle.
 */
#include "game/match/ai/GameAiRotateBallReactSystem.h"

#include <glm/geometric.hpp>

#include "game/match/ai/AiBallTraits.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/AiLookups.h"
#include "game/match/ai/IAiDraws.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Game {

void GameAiRotateBallReactSystem::Initialize() {
    aiState_ = FromMatch<AiStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    pins_ = FromMatch<PinsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    aim_ = FromMatch<IThrowAimSource>();
    draws_ = FromMatch<IAiDraws>();
    aiParams_ = AiVenueParams(Container(), Context());
}

void GameAiRotateBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !aiState_) return;
    // Set ahead of the ball and pin checks, so a ball that cannot rotate is still thrown; from
    // here GameUpdateAiSystem waits only for ballThrowTimer.
    aiState_->canThrow = true;
    aiState_->globalTimer = 0.0F;
    const auto ball = ChosenBallOf(balls_.get());
    if (!ball || !pins_ || !draws_ || !AiBallTraitsOf(ball.Get(), configs_.get()).canRotate) return;
    const auto standing = pins_->GetActivePins();
    const auto rotator = aim_ ? aim_->GetBallRotator() : ::Engine::Ref<BallRotator>();
    if (standing.empty() || !rotator) return;
    // The upper bound is exclusive: three standing pins give an index from 0 to 2. The empty check
    // above keeps the index valid.
    const auto& pin = standing[static_cast<std::size_t>(draws_->Range(0, static_cast<int>(standing.size())))];
    const glm::vec3 pinPos = pin->GetTransform().Position();
    const glm::vec3 target{pinPos.x + draws_->Range(-aiParams_.rotationMaxDeltaX, aiParams_.rotationMaxDeltaX),
                           ball->GetTransform().Position().y, pinPos.z};
    const glm::vec3 from = ball->model ? ball->model->Position() : ball->GetTransform().Position();
    const glm::vec3 direction = target - from;
    const float length = glm::length(direction);
    // Scales the direction to length 1, so (3, 0, 4) becomes (0.6, 0, 0.8); a target almost on the
    // ball gives zero instead of a division by nearly nothing.
    rotator->SetRot(length <= 1e-5F ? glm::vec3(0.0F) : direction / length);
    if (eventBus) eventBus->Fire<GameUpdateTrajectoryEvent>();
}

}  // namespace Game
