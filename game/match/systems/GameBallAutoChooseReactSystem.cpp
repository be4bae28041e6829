/*
 * Answers a request to choose a ball for the side whose turn it is. Execute passes the opponent's
 * turn on to the AI and finds the player's ball itself: by the current step in a tutorial,
 * otherwise by a forced type or by the last throw's result. The choice is only announced as an
 * event.
 */
#include "game/match/systems/GameBallAutoChooseReactSystem.h"

#include <utility>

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

// Once the references are dropped, a late Execute stops at its check for stateData_.
void GameBallAutoChooseReactSystem::TearDown() {
    stateData_.reset();
    tutorialData_.reset();
    roundRules_.reset();
    balls_.reset();
    configs_.reset();
}

::Engine::Ref<BowlingBallBase> GameBallAutoChooseReactSystem::TutorialChoice() const {
    // The ball the step asks for; a step that asks for none chooses nothing.
    const std::pair<const char*, BowlingBallType> asked[] = {
        {TutorialStepIds::PitcherChooseHeavy, BowlingBallType::HEAVY},
        {TutorialStepIds::PitcherChooseFast, BowlingBallType::FAST},
        {TutorialStepIds::PitcherChooseAccuracy, BowlingBallType::ACCURACY}};
    // Expects tutorialData_, balls_ and stateData_ to be set, as Execute ensures before it calls.
    for (const auto& [step, type] : asked)
        if (tutorialData_->IsCurrentStep(step)) return balls_->GetBall(static_cast<int>(type));
    // With no particular ball asked for, the choice follows the last result as in an ordinary
    // match, but a forced ball is not considered here.
    if (tutorialData_->IsCurrentStep(TutorialStepIds::PitcherWaitForPoints))
        return balls_->GetBestBallForSituation(stateData_->lastThrowResult);
    return {};
}

void GameBallAutoChooseReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_ || !eventBus) return;
    // Handled before balls_ is checked, since the opponent's pickup needs nothing from the
    // controller here.
    if (stateData_->WhoThrowsNow == PlayerType::Opponent) {
        eventBus->Fire<GameAiPickupBallEvent>();
        return;
    }
    if (!balls_) return;
    ::Engine::Ref<BowlingBallBase> ball;
    if (tutorialData_ && tutorialData_->IsTutorial) {
        ball = TutorialChoice();
    } else {
        const auto forced = ForcedBallType(configs_.get(), roundRules_.get());
        ball = forced ? balls_->GetBall(static_cast<int>(*forced))
                      : balls_->GetBestBallForSituation(stateData_->lastThrowResult);
    }
    // Without a ball no event is fired, so a tutorial step that asks for none leaves the choice
    // open.
    if (!ball) return;
    eventBus->Fire(std::make_shared<GameBallChosenEvent>(ball->BallIndex(), true));
}

}  // namespace Game
