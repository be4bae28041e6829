#include "game/match/systems/GameInitializeMatchSystem.h"

#include <memory>

#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

GameInitializeMatchSystem::GameInitializeMatchSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer,
                                                     Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext) {}

void GameInitializeMatchSystem::Initialize() {
    if (!Container()) return;
    auto& container = *Container();
    const auto holder = FromMatch<LoadedArenaDataHolder>();
    const auto stateData = FromMatch<GameplayStateData>();
    const auto camera = FromMatch<GameMainCameraController>();
    const auto trajectory = FromMatch<GameBallTrajectoryController>();
    const auto pins = FromMatch<PinsController>();
    const auto balls = FromMatch<BowlingBallsController>();
    const auto window = FromMatch<GameplayWindow>();
    const auto configs = FromMatch<GameplayConfigsProviderService>();
    if (!holder || !stateData || !camera || !trajectory || !pins || !balls || !window || !configs) return;

    camera->Initialize(container);
    camera->InitializeGameState(container, Context());
    trajectory->Initialize(container, Context());
    pins->Initialize(container, Context());
    pins->PositionPins(configs->GetPinLayoutData(LayoutType::Default));
    balls->Initialize(container, Context());
    EquipmentStatisticsData starter;
    starter.Power = starter.Weight = starter.Impact = starter.Guide = starter.Hook = starter.Control = StarterStatistic;
    starter.TotalPower = 6 * StarterStatistic;
    for (const BowlingBallType type : {BowlingBallType::HEAVY, BowlingBallType::ACCURACY, BowlingBallType::FAST}) {
        balls->InitializeStats(starter, static_cast<int>(PlayerType::Player), static_cast<int>(type));
        balls->InitializeStats(starter, static_cast<int>(PlayerType::Opponent), static_cast<int>(type));
    }
    window->StartGame(container, Context());
    window->ShowWithoutTransition({}, {});
}

}  // namespace Game
