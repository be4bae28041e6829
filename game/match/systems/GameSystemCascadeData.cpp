#include "game/match/systems/GameSystemCascadeData.h"

#include "game/match/systems/GameBallChosenReactiveSystem.h"
#include "game/match/systems/GameBallGroundHitReactiveSystem.h"
#include "game/match/systems/GameBallHitPinReactiveSystem.h"
#include "game/match/systems/GameBallLaunchReactiveSystem.h"
#include "game/match/systems/GameInitializeMatchSystem.h"
#include "game/match/systems/GameStartTurnSystem.h"
#include "game/match/systems/GameThrowEndedReactiveSystem.h"
#include "game/match/systems/GameThrowStartedReactiveSystem.h"
#include "game/match/systems/GameUpdateForceMeterReactiveSystem.h"
#include "game/match/systems/InitializeGameplayStatsSystem.h"
#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"
#include "game/simulation/systems/GameUpdateBallStateReactiveSystem.h"
#include "game/simulation/trajectory/GameUpdateCameraDirectionReactiveSystem.h"
#include "game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.h"

namespace Game {

GameSystemCascadeData::GameSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                             Dalvo::DIContext diContext) {
    Emplace<GameInitializeMatchSystem>(eventBus, diContainer, diContext);
    Emplace<InitializeGameplayStatsSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallChosenReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameThrowStartedReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameThrowEndedReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateTrajectoryReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateCameraDirectionReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateBallStateReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallGroundHitReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallHitPinReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GamePinHitPinReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameUpdateForceMeterReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameBallLaunchReactiveSystem>(eventBus, diContainer, diContext);
    Emplace<GameStartTurnSystem>(eventBus, diContainer, diContext);
}

}  // namespace Game
