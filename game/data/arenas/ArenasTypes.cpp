/*
 * Enters the arena enum, records and configs into the reflection registry, each under its full
 * "Game." name and the shared game assembly name. The two configs that derive from ConfigNode also
 * declare it as their base.
 */
#include "game/data/arenas/ArenasTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/GenericPinsLayoutConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"

namespace Game {

void RegisterArenasTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    registry.Enum<LayoutType>("Game.LayoutType", GameAssemblyName);
    registry.Class<PinsLayoutData>("Game.PinsLayoutData", GameAssemblyName);
    registry.Class<ArenaData>("Game.ArenaData", GameAssemblyName);
    registry.Class<ArenasConfig>("Game.ArenasConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<PinsInfo>("Game.PinsInfo", GameAssemblyName);
    registry.Class<PinsLayout>("Game.PinsLayout", GameAssemblyName);
    registry.Class<PinsLayoutConfig>("Game.PinsLayoutConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<GenericPinsLayout>("Game.GenericPinsLayout", GameAssemblyName);
    registry.Class<StaticPinsInfoPreset>("Game.StaticPinsInfoPreset", GameAssemblyName);
    registry.Class<LayoutCurvePreset>("Game.LayoutCurvePreset", GameAssemblyName);
    // No base here, unlike the two config nodes above: this class is a plain class with an asset
    // path and does not derive from ConfigNode.
    registry.Class<GenericPinsLayoutConfig>("Game.GenericPinsLayoutConfig", GameAssemblyName);
}

}  // namespace Game
