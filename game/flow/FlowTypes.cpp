#include "game/flow/FlowTypes.h"

#include "framework/reflection/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/flow/InitState.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/MainState.h"
#include "game/flow/StartableState.h"

namespace Game {

void RegisterFlowTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<StartableState>("Game.StartableState", GameAssemblyName).Base<Halvoran::States::State>();
    registry.Class<InitState>("Game.InitState", GameAssemblyName).Base<StartableState>();
    registry.Class<MainState>("Game.MainState", GameAssemblyName).Base<StartableState>();
    registry.Class<LoadMainStateLoaderCommand>("Game.LoadMainStateLoaderCommand", GameAssemblyName);
    registry.Class<InitialLoadingEndLoaderCommand>("Game.InitialLoadingEndLoaderCommand", GameAssemblyName);
}

}  // namespace Game
