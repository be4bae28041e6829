/*
 * Registers the opponent's types from the inside out: the throw type, the round that lists it, the
 * plan that lists rounds, the venue's list of plans, and at the end the node that holds them.
 */
#include "game/data/ai/AiConfigTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/ai/AiForcedThrows.h"
#include "game/data/ai/AiGameplayConfig.h"

namespace Game {

void RegisterAiConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Enum<AiThrowType>("Game.AiThrowType", GameAssemblyName);
    registry.Class<ThrowTypesPerRound>("Game.ThrowTypesPerRound", GameAssemblyName);
    registry.Class<AiForcedThrows>("Game.AiForcedThrows", GameAssemblyName);
    registry.Class<AiForcedThrowsPerArena>("Game.AiForcedThrowsPerArena", GameAssemblyName);
    registry.Class<AiForcedThrowsLoseStreaks>("Game.AiForcedThrowsLoseStreaks", GameAssemblyName);
    registry.Class<AiParamsPerArena>("Game.AiParamsPerArena", GameAssemblyName);
    // Only the node has a base to declare; the records above are plain structs.
    registry.Class<AiGameplayConfig>("Game.AiGameplayConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
}

}  // namespace Game
