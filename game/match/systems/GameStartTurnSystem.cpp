#include "game/match/systems/GameStartTurnSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

GameStartTurnSystem::GameStartTurnSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer,
                                         Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext) {}

void GameStartTurnSystem::Initialize() {
    const auto stateData = FromMatch<GameplayStateData>();
    const auto balls = FromMatch<BowlingBallsController>();
    const auto trajectory = FromMatch<GameBallTrajectoryController>();
    const auto window = FromMatch<GameplayWindow>();
    if (!stateData || !balls || !trajectory || !window) return;
    balls->ResetBallOwner(static_cast<int>(stateData->WhoThrowsNow));
    balls->ResetBalls();
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    balls->StartBallChoosing(true);
    trajectory->SetActive(false);
    window->SetBallRotatorActive(false, true);
    window->SetPitcherViewActive(false);
    window->SetPowerMeterViewActive(false);
}

}  // namespace Game
