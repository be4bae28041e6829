#include "game/flow/FlowTypes.h"

#include "framework/reflection/TypeRegistry.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/services/SaveDataService.h"
#include "game/flow/InitState.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/MainState.h"
#include "game/flow/StartableState.h"
#include "game/flow/systems/ProjectSystemsService.h"

namespace Game {

void RegisterFlowTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    registry.Class<ProjectSystemsService>("Game.ProjectSystemsService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<Halvoran::Engine::IFrameHostService, Services::SaveDataService>());

    registry.Class<StartableState>("Game.StartableState", GameAssemblyName).Base<Halvoran::States::State>();
    registry.Class<InitState>("Game.InitState", GameAssemblyName).Base<StartableState>();
    registry.Class<MainState>("Game.MainState", GameAssemblyName).Base<StartableState>();
    registry.Class<LoadMainStateLoaderCommand>("Game.LoadMainStateLoaderCommand", GameAssemblyName);
    registry.Class<InitialLoadingEndLoaderCommand>("Game.InitialLoadingEndLoaderCommand", GameAssemblyName);
}

}  // namespace Game
