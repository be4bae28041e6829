#include "game/flow/cascade/ProjectSystemCascadeData.h"

#include "game/flow/systems/InitializeProjectSessionDataSystem.h"
#include "game/flow/systems/ProjectEventsDestroySystem.h"
#include "game/framework/commands/CommandQueueSystems.h"
#include "game/framework/loader/LoaderQueueSystems.h"
#include "game/quality/PerformanceQualitySystem.h"

namespace Game {

ProjectSystemCascadeData::ProjectSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                   Environment environment) {
    Add(Dalvo::CommandQueueSystems(eventBus, diContainer));
    Add(Dalvo::LoaderQueueSystems(eventBus, diContainer));
    Emplace<InitializeProjectSessionDataSystem>(eventBus, diContainer);
    // The match starters come here, once there are matches to start.
    Emplace<StartInitialLoadingSystem>(eventBus, diContainer);
    // Here come the loading screen, the arrival in the lobby, the menu popups, the scene
    // transitions and the menu tutorial, each with its feature.
    Emplace<PerformanceQualitySystem>(eventBus, diContainer);
    Emplace<ProjectDataSaveRetrySystem>(eventBus, diContainer);
    Emplace<ProjectDataSaveAllSystem>(eventBus, diContainer);
    // The utilities: the maintenance poll, then (once there is a lobby) its background scene.
    Emplace<MaintenanceCheckSystem>(eventBus, diContainer, std::move(environment.maintenance));
    Emplace<ProjectEventsDestroySystem>(eventBus, diContainer);
    Emplace<DestroyStateLoadedEventSystem>(eventBus, diContainer);
}

}  // namespace Game
