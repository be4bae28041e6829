/*
 * Registers the equipment's node and its records with the type registry, each under its "Game."
 * name and the game's assembly name. The records nested in ComponentsConfig's lists are registered
 * one by one beside it.
 */
#include "game/data/equipment/EquipmentConfigTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/equipment/ComponentRarityData.h"
#include "game/data/equipment/ComponentsConfig.h"
#include "game/data/equipment/ItemStatsData.h"

namespace Game {

void RegisterEquipmentConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    registry.Class<ItemStatsData>("Game.ItemStatsData", GameAssemblyName);
    registry.Class<ComponentAdditionalData>("Game.ComponentAdditionalData", GameAssemblyName);
    registry.Class<ComponentAdditionalDataContainer>("Game.ComponentAdditionalDataContainer", GameAssemblyName);
    registry.Class<ComponentOrderDataContainer>("Game.ComponentOrderDataContainer", GameAssemblyName);
    // The only type here with a registered base, matching its C++ base class; the others derive
    // from nothing.
    registry.Class<ComponentsConfig>("Game.ComponentsConfig", GameAssemblyName).Base<ConfigNode>();
    // The rarity records are registered too, although the node has no field that holds them.
    registry.Class<ComponentRarityLevelData>("Game.ComponentRarityLevelData", GameAssemblyName);
    registry.Class<ComponentRarityData>("Game.ComponentRarityData", GameAssemblyName);
}

}  // namespace Game
