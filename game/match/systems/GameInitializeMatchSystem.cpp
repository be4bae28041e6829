/*
 * Brings up the match's simulation controllers and its HUD. All parts are gathered first and
 * tested together, so either the whole sequence runs or none of it does. Gathering has one side
 * effect: a HUD found through the UI service is registered in the match context, and stays
 * registered even if another part turns out to be missing.
 */
#include "game/match/systems/GameInitializeMatchSystem.h"

#include <memory>

#include "framework/facade/ui/IUIService.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/hud/ITutorialFadeTargetSource.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"

namespace Game {

namespace {

// The HUD the match plays with: the one its context names, else the window the transition into
// the match loaded, which then goes into the match's context (also as the aim source the
// simulation reads and the target source of the tutorial overlay) for the systems after this one.
std::shared_ptr<GameplayWindow> MatchHud(Dalvo::IDIContainer& container, Dalvo::DIContext match) {
    // A window already in the context is returned as it is, and its two interfaces are not
    // registered here.
    if (auto registered = container.GetReference<GameplayWindow>(match)) return registered;
    const auto ui = container.GetReference<Halvoran::UI::IUIService>(match);
    auto loaded = ui ? ui->GetWindow<GameplayWindow>() : nullptr;
    if (!loaded) return nullptr;
    container.Register(loaded, match);
    // The casts share ownership with the loaded pointer, so a lookup by either interface reaches
    // the same window object as a lookup by GameplayWindow.
    container.Register(std::static_pointer_cast<IThrowAimSource>(loaded), match);
    container.Register(std::static_pointer_cast<ITutorialFadeTargetSource>(loaded), match);
    return loaded;
}

}  // namespace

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
    const auto window = MatchHud(container, Context());
    const auto configs = FromMatch<GameplayConfigsProviderService>();
    // The arena holder and the state data are only tested, not used below: their presence is a
    // precondition for starting the match. On a missing part the method returns silently.
    if (!holder || !stateData || !camera || !trajectory || !pins || !balls || !window || !configs) return;

    camera->Initialize(container);
    camera->InitializeGameState(container, Context());
    trajectory->Initialize(container, Context());
    pins->Initialize(container, Context());
    // The pins are placed only after their controller has been initialized with the container and
    // context.
    pins->PositionPins(configs->GetPinLayoutData(LayoutType::Default));
    balls->Initialize(container, Context());
    // The HUD starts after the camera, path, pins and balls, so whatever it looks up from them has
    // been initialized, and it is shown only once it has started.
    window->StartGame(container, Context());
    window->ShowWithoutTransition({}, {});
}

}  // namespace Game
