/*
 * Connects the general cascade to one match: the bus and container are project-wide singletons,
 * while the systems get this controller as their context. That context is what keeps one match's
 * registrations apart from another's in the shared container.
 */
#include "game/match/cascade/GameSystemCascadeController.h"

#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/systems/GameSystemCascadeData.h"

namespace Game {

std::unique_ptr<Dalvo::SystemsCascadeData> GameSystemCascadeController::CreateSystems(
    Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    return std::make_unique<GameSystemCascadeData>(eventBus, diContainer, Context());
}

Dalvo::IEventBus* GameSystemCascadeController::GetEventBus() {
    return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
}

Dalvo::IDIContainer* GameSystemCascadeController::GetDiContainer() {
    return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
}

}  // namespace Game
