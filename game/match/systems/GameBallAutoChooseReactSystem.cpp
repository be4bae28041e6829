#include "game/match/systems/GameBallAutoChooseReactSystem.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/ForcedBall.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"

namespace Game {

void GameBallAutoChooseReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    roundRules_ = FromMatch<GameplayRoundRulesConfigData>();
    balls_ = FromMatch<BowlingBallsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
}

void GameBallAutoChooseReactSystem::TearDown() {
    stateData_.reset();
    tutorialData_.reset();
    roundRules_.reset();
    balls_.reset();
    configs_.reset();
}

void GameBallAutoChooseReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_ || !eventBus) return;
    if (stateData_->WhoThrowsNow == PlayerType::Opponent) {
        eventBus->Fire<GameAiPickupBallEvent>();
        return;
    }
    // The tutorial's own choices by step come with the match tutorial.
    if ((tutorialData_ && tutorialData_->IsTutorial) || !balls_) return;
    const auto forced = ForcedBallType(configs_.get(), roundRules_.get());
    const auto ball = forced ? balls_->GetBall(static_cast<int>(*forced))
                             : balls_->GetBestBallForSituation(stateData_->lastThrowResult);
    if (!ball) return;
    eventBus->Fire(std::make_shared<GameBallChosenEvent>(ball->BallIndex(), true));
}

}  // namespace Game
