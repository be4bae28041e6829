/*
 * Prepares the controllers found in the match context, skipping those that aren't registered.
 * Initialize first calls RegisterHud to put the loaded window into the context, then passes the
 * container and context to the controllers that look up their own collaborators. It ends with
 * scene matters, the intro camera's clipping and the arena lights.
 */
#include "game/match/systems/InitializeGameplayControllersSystem.h"

#include <memory>

#include "framework/facade/ui/IUIService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/hud/ITutorialFadeTargetSource.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/pins/PinCollectorController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "ui/utils/LightsSwitcher.h"

namespace Game {

namespace {

// The arena's light switcher, inactive ones included; none when the scene has none.
::Engine::Ref<Halvoran::UI::Utils::LightsSwitcher> ArenaLightsSwitcher() {
    // Searches scene by scene in index order and returns from the innermost loop at the first
    // match, so further switchers are ignored. Null scenes are skipped.
    for (int i = 0; i < ::Engine::SceneManager::SceneCount(); ++i)
        if (const auto* scene = ::Engine::SceneManager::GetSceneAt(i))
            for (const auto& root : scene->GetRootGameObjects())
                for (auto& found : root->GetComponentsInChildren<Halvoran::UI::Utils::LightsSwitcher>(true))
                    return found;
    return {};
}

}  // namespace

void InitializeGameplayControllersSystem::Initialize() {
    if (!Container()) return;
    auto& container = *Container();
    // Runs before the controllers so that a lookup of the window or its interfaces during their
    // Initialize can find it.
    RegisterHud();
    if (const auto ballInfo = FromMatch<GameBallInfoController>()) ballInfo->Initialize();
    if (const auto spline = FromMatch<SplineFollowController>()) spline->ResetState();
    if (const auto balls = FromMatch<BowlingBallsController>()) balls->Initialize(container, Context());
    if (const auto bowlers = FromMatch<CharacterControllerBase>())
        bowlers->Initialize(container, Context(), CharacterViewType::Player);
    if (const auto trajectory = FromMatch<GameBallTrajectoryController>()) trajectory->Initialize(container, Context());
    if (const auto collector = FromMatch<PinCollectorController>()) collector->Initialize(container, Context());
    if (const auto effects = FromMatch<GameplayEffectsController>()) effects->Initialize();
    if (const auto pins = FromMatch<PinsController>()) {
        // The pins are initialized before they are positioned. Without a configs provider they are
        // initialized but not placed here.
        pins->Initialize(container, Context());
        // The rack stands on the default layout until a round's rules place it otherwise.
        if (const auto configs = FromMatch<GameplayConfigsProviderService>())
            pins->PositionPins(configs->GetPinLayoutData(LayoutType::Default));
    }
    const auto arena = FromMatch<LoadedArenaDataHolder>();
    // The far plane comes from the arena's data, so the intro camera keeps its own clipping unless
    // both are present.
    if (const auto intro = FromMatch<GameIntroCameraController>(); intro && arena)
        intro->SetClipping(arena->Data.farClipPlane);
    if (const auto lights = ArenaLightsSwitcher()) lights->TurnOn();
}

void InitializeGameplayControllersSystem::RegisterHud() const {
    auto& container = *Container();
    // A window already in the context is kept, and its interfaces are not registered again.
    if (container.GetReference<GameplayWindow>(Context())) return;
    const auto ui = FromMatch<Halvoran::UI::IUIService>();
    const auto loaded = ui ? ui->GetWindow<GameplayWindow>() : nullptr;
    // With no UI service or no loaded window nothing is registered, and the rest of the setup goes
    // on without a HUD.
    if (!loaded) return;
    container.Register(loaded, Context());
    // The same window is registered again under each interface, so code can ask for the aim or
    // fade source without knowing the window type. The casts share ownership, so all three entries
    // refer to one object.
    container.Register(std::static_pointer_cast<IThrowAimSource>(loaded), Context());
    container.Register(std::static_pointer_cast<ITutorialFadeTargetSource>(loaded), Context());
}

}  // namespace Game
