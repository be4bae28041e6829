/*
 * Registers the window and font records with the type registry under their "Game." names.
 */
#include "game/data/config/UtilityConfigTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/config/FontKeyToName.h"
#include "game/data/config/WindowsLoaderConfig.h"

namespace Game {

void RegisterUtilityConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    registry.Class<WindowsLoaderData>("Game.WindowsLoaderData", GameAssemblyName);
    // Only this type names ConfigNode as its base, because it alone derives from it; the other two
    // are plain records.
    registry.Class<WindowsLoaderConfig>("Game.WindowsLoaderConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<FontKeyToName>("Game.FontKeyToName", GameAssemblyName);
}

}  // namespace Game
