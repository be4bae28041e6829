#include "game/match/systems/GameInitializeMatchSystem.h"

#include <memory>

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
    window->StartGame(container, Context());
    window->ShowWithoutTransition({}, {});
}

}  // namespace Game
