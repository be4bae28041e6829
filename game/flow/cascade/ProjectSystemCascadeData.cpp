/*
 * Lists the project's systems, giving each the same bus and container. The order of the calls here
 * is the order in which the systems run, so moving a line changes behaviour even though no system
 * names another. Single systems are built in place, while related ones come as a group from a
 * function and keep their place in the sequence as a block.
 */
#include "game/flow/cascade/ProjectSystemCascadeData.h"

#include "game/flow/starters/MatchmakingSystems.h"
#include "game/flow/systems/InitializeProjectSessionDataSystem.h"
#include "game/flow/systems/LoadingMenuLoadedSystem.h"
#include "game/flow/systems/LoadingScreenLoaderSystems.h"
#include "game/flow/systems/ProjectEventsDestroySystem.h"
#include "game/flow/systems/ProjectSceneChangeSystem.h"
#include "game/flow/systems/PropsBallsSpawnReactSystem.h"
#include "game/flow/transitions/ProjectTransitionSystems.h"
#include "game/flow/tutorial/MenuTutorialSystems.h"
#include "game/framework/commands/CommandQueueSystems.h"
#include "game/framework/loader/LoaderQueueSystems.h"
#include "game/quality/PerformanceQualitySystem.h"

namespace Game {

ProjectSystemCascadeData::ProjectSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                   Environment environment) {
    Add(Dalvo::CommandQueueSystems(eventBus, diContainer));
    Add(Dalvo::LoaderQueueSystems(eventBus, diContainer));
    // Has to stay ahead of the match starters: FirstMatchStartHandlerSystem, for one, takes
    // ProjectSessionData from the container once, in its Initialize, and keeps that reference.
    Emplace<InitializeProjectSessionDataSystem>(eventBus, diContainer);
    Add(MatchmakingSystems(eventBus, diContainer));
    Emplace<StartInitialLoadingSystem>(eventBus, diContainer);
    Add(LoadingScreenLoaderSystems(eventBus, diContainer));
    Emplace<LoadingMenuLoadedSystem>(eventBus, diContainer);
    // The menu popups come here, with the lobby.
    Add(ProjectTransitionSystems(eventBus, diContainer, environment.transitions));
    Add(MenuTutorialSystems(eventBus, diContainer));
    Emplace<PerformanceQualitySystem>(eventBus, diContainer);
    Emplace<ProjectDataSaveRetrySystem>(eventBus, diContainer);
    Emplace<ProjectDataSaveAllSystem>(eventBus, diContainer);
    // The utilities: the maintenance poll, the ball stand and the lobby's arena preview.
    Emplace<MaintenanceCheckSystem>(eventBus, diContainer, std::move(environment.maintenance));
    Emplace<PropsBallsSpawnReactSystem>(eventBus, diContainer);
    Emplace<ProjectSceneChangeSystem>(eventBus, diContainer);
    // A new system that reacts to project events belongs above this line, or the events may be
    // gone before its turn in the pass.
    Emplace<ProjectEventsDestroySystem>(eventBus, diContainer);
    Emplace<DestroyStateLoadedEventSystem>(eventBus, diContainer);
}

}  // namespace Game
