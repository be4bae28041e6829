/*
 * Adds two record types to the registry passed in, each under its namespaced name and with the
 * same assembly name; it keeps no state itself.
 */
#include "game/data/project/ProjectDataTypes.h"

#include "framework/reflection/GameAssembly.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/project/ProjectSessionData.h"

namespace Game {

void RegisterProjectDataTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<ProjectSessionData>("Game.ProjectSessionData", GameAssemblyName);
    registry.Class<LoadedArenaDataHolder>("Game.LoadedArenaDataHolder", GameAssemblyName);
}

}  // namespace Game
