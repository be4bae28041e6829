/*
 * Answers a request to shift the chosen ball sideways, then updates the turn state that
 * GameUpdateAiSystem reads on its next run. The state changes even when no ball moves, so a ball
 * that can focus or a missing config still uses up one of the turn's moves and the turn goes on.
 */
#include "game/match/ai/GameAiPositionBallReactSystem.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/match/ai/AiBallTraits.h"
#include "game/match/ai/AiLookups.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/IAiDraws.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"

namespace Game {

void GameAiPositionBallReactSystem::Initialize() {
    aiState_ = FromMatch<AiStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    draws_ = FromMatch<IAiDraws>();
    aiConfig_ = AiConfigOf(Container(), Context());
}

void GameAiPositionBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !aiState_) return;
    auto& ai = *aiState_;
    ai.ballPositioningTimes += 1;
    const auto ball = ChosenBallOf(balls_.get());
    if (ball && aiConfig_ && draws_ && !AiBallTraitsOf(ball.Get(), configs_.get()).canFocus) {
        // Stays zero without trajectory data, which makes the second draw below add nothing.
        float deltaX = 0.0F;
        if (const auto trajectories = configs_ ? configs_->TrajectoryParameters() : nullptr)
            if (const auto* data = trajectories->GetTrajectory(trajectories->GameplayMode)) deltaX = data->positionMaxDeltaX;
        const glm::vec2 range = ball->arenaData.BallPositionMinMaxX;
        const float border = aiConfig_->positioningSafeBorder;
        const float duration = draws_->Range(aiConfig_->positioningTimeMinMax);
        // With a range of (-2, 2), a border of 0.5 and a deltaX of 0.25, the first draw lies in
        // [-1.5, 1.5] and x in [-1.75, 1.75].
        const float x = draws_->Range(range.x + border, range.y - border) + draws_->Range(-deltaX, deltaX);
        ball->OnMoveTween(x, duration);
    }
    // Ends the clock's forced-move branch, which would otherwise raise this move again and hold
    // back the aiming.
    ai.forceMove = false;
    ai.finalPosition = true;
    ai.globalTimer = 0.0F;
}

}  // namespace Game
