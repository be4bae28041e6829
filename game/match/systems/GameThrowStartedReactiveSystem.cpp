#include "game/match/systems/GameThrowStartedReactiveSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

GameThrowStartedReactiveSystem::GameThrowStartedReactiveSystem(Dalvo::IEventBus* bus,
                                                               Dalvo::IDIContainer* diContainer,
                                                               Dalvo::DIContext diContext)
    : ReactiveSystem(bus), MatchContextLookup(diContainer, diContext) {}

void GameThrowStartedReactiveSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    window_ = FromMatch<GameplayWindow>();
}

void GameThrowStartedReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (stateData_) stateData_->gameplayStates = GameplayStates::BALL_THROWING;
    if (!window_) return;
    window_->SetBallRotatorActive(false, false);
    window_->SetPitcherViewActive(true);
}

}  // namespace Game
