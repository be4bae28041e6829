#include "game/match/cascade/GameSystemCascadeController.h"

#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/cascade/GameClearDiContainerSystem.h"
#include "game/match/systems/GameSystemCascadeData.h"

namespace Game {

std::unique_ptr<Dalvo::SystemsCascadeData> GameSystemCascadeController::CreateSystems(
    Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    auto systems = std::make_unique<Dalvo::SystemsCascadeData>();
    systems->Add(GameSystemCascadeData(eventBus, diContainer, Context()));
    systems->Emplace<GameClearDiContainerSystem>(eventBus, diContainer, Context());
    return systems;
}

Dalvo::IEventBus* GameSystemCascadeController::GetEventBus() {
    return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
}

Dalvo::IDIContainer* GameSystemCascadeController::GetDiContainer() {
    return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
}

}  // namespace Game
