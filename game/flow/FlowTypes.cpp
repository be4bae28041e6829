/*
 * Makes the flow's classes known to the type registry, tying each C++ type to a string name within
 * the game's assembly. The entries differ in what else they carry: a base type, a factory, or the
 * services that are required first. The two concrete states are built by factories that assemble
 * their environment, while the loader commands are entered by name alone.
 */
#include "game/flow/FlowTypes.h"

#include <memory>

#include "framework/reflection/TypeRegistry.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/CleanProjectSystemCascadeService.h"
#include "game/flow/InitState.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/InitializeTutorialLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/MainState.h"
#include "game/flow/StateEnvironments.h"
#include "game/flow/StartableState.h"
#include "game/flow/WaitForPlayerDataLoaderCommand.h"
#include "game/flow/tutorial/TutorialFocusPoint.h"
#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "game/framework/GameFrameworkTypes.h"

namespace Game {

void RegisterFlowTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    // Started after the services the project systems use, so that it takes the cascade down
    // before any of them stops.
    registry.Class<CleanProjectSystemCascadeService>("Game.CleanProjectSystemCascadeService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Services::SaveDataService, Services::UserSaveDataService>());
    // The singleton registered here is the one CleanProjectSystemCascadeService looks up through
    // Instance() when it stops.
    Dalvo::RegisterSystemsCascadeSingletonType<ProjectSystemCascadeController>(
        registry, "Game.ProjectSystemCascadeController", GameAssemblyName);

    // Has no factory of its own; it is entered as the base that InitState and MainState name
    // below.
    registry.Class<StartableState>("Game.StartableState", GameAssemblyName).Base<Halvoran::States::State>();
    // StartableStateEnvironment() is called inside the factory, not during registration, so the
    // environment is put together anew for each state that is made.
    registry.Class<InitState>("Game.InitState", GameAssemblyName)
        .Base<StartableState>()
        .Factory([] { return std::make_shared<InitState>(StartableStateEnvironment()); });
    registry.Class<MainState>("Game.MainState", GameAssemblyName)
        .Base<StartableState>()
        .Factory([] { return std::make_shared<MainState>(MainStateEnvironment()); });
    registry.Class<WaitForPlayerDataLoaderCommand>("Game.WaitForPlayerDataLoaderCommand", GameAssemblyName);
    // Entered without a factory: the constructor needs an event bus and an environment, and
    // neither is at hand here.
    registry.Class<InitializeTutorialLoaderCommand>("Game.InitializeTutorialLoaderCommand", GameAssemblyName);
    registry.Class<LoadMainStateLoaderCommand>("Game.LoadMainStateLoaderCommand", GameAssemblyName);
    registry.Class<InitialLoadingEndLoaderCommand>("Game.InitialLoadingEndLoaderCommand", GameAssemblyName);
    // A lobby control's mark, placed by the menu templates.
    registry.Class<TutorialFocusPoint>("Game.TutorialFocusPoint", GameAssemblyName).Base<::Engine::Behaviour>();
}

}  // namespace Game
