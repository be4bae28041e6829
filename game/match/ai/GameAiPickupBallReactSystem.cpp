/*
 * Carries out the opponent's pick-up: it records the action in the shared AI state, chooses a
 * ball, announces it with a chosen-ball event and may schedule an extra move. The throw limits are
 * looked up once, in Initialize.
 */
#include "game/match/ai/GameAiPickupBallReactSystem.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/ForcedBall.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/AiLookups.h"
#include "game/match/ai/IAiDraws.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"

namespace Game {

void GameAiPickupBallReactSystem::Initialize() {
    aiState_ = FromMatch<AiStateData>();
    stateData_ = FromMatch<GameplayStateData>();
    roundRules_ = FromMatch<GameplayRoundRulesConfigData>();
    balls_ = FromMatch<BowlingBallsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    draws_ = FromMatch<IAiDraws>();
    aiConfig_ = AiConfigOf(Container(), Context());
    aiParams_ = AiVenueParams(Container(), Context());
}

void GameAiPickupBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    // A batch of several events still counts as one pick-up.
    if (events.empty() || !aiState_ || !draws_) return;
    auto& ai = *aiState_;
    ai.ballPickedUp = true;
    ai.ballPickedupTimes += 1;

    const bool autoPickup = AutoPickupOn(configs_.get());
    // The draw stands on the left of the "or", so a value is used up even with automatic pick-up.
    const bool proper = aiParams_.chanceToPickupProperBall >= draws_->Value() || autoPickup;
    if (balls_) {
        auto ball = proper ? balls_->GetBestBallForSituation(stateData_ ? stateData_->lastThrowResult : ThrowResult::None)
                           : balls_->GetRandomBall();
        // Looked up last so that a forced type replaces either choice.
        if (const auto forced = ForcedBallType(configs_.get(), roundRules_.get()))
            ball = balls_->GetBall(static_cast<int>(*forced));
        if (ball && eventBus) eventBus->Fire(std::make_shared<GameBallChosenEvent>(ball->BallIndex(), true));
    }
    if (!autoPickup && aiConfig_) {
        // Chances of 30 give a move on a draw of 30 but not on 31; the timer is drawn only when a
        // move follows.
        ai.forceMove = aiConfig_->forceMoveChances >= draws_->Range(0, 100);
        if (ai.forceMove) ai.forceMoveTimer = draws_->Range(aiConfig_->forceMoveTimeMinMax);
    }
    // Restarts the wait that leads to the opponent's next action.
    ai.globalTimer = 0.0F;
}

}  // namespace Game
