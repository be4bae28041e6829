/*
 * Registers the game mode and round rules types with the reflection registry, each under a text
 * name that does not follow a renamed C++ type.
 */
#include "game/data/modes/GameModesTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

void RegisterGameModesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    registry.Enum<GameModeNames>("Game.GameModeNames", GameAssemblyName);
    registry.Class<CustomGameModeData>("Game.CustomGameModeData", GameAssemblyName);
    // The plus sign separates a nested type from its enclosing one, as in .NET type names.
    registry.Class<GameModeStake::StakeArenaData>("Game.GameModeStake+StakeArenaData", GameAssemblyName);
    registry.Class<GameModeStake>("Game.GameModeStake", GameAssemblyName);
    // The interfaces listed match the ones GameMode derives from, and its dictionaries are rebuilt
    // through their callbacks. GameModeStake declares none, because its mode rebuilds it.
    registry.Class<GameMode>("Game.GameMode", GameAssemblyName)
        .Implements<Halvoran::IDeserializationCallback, Halvoran::Config::IExternalUpdateNotifier>();
    // The base is declared for the two configuration nodes, the only classes here that derive from
    // ConfigNode.
    registry.Class<GameModesConfig>("Game.GameModesConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<RoundRulesData>("Game.RoundRulesData", GameAssemblyName);
    registry.Class<GameRoundBaseConfigData>("Game.GameRoundBaseConfigData", GameAssemblyName);
    registry.Class<GameRoundScoringConfigData>("Game.GameRoundScoringConfigData", GameAssemblyName);
    registry.Class<GameplayRoundRulesConfig>("Game.GameplayRoundRulesConfig", GameAssemblyName).Base<ConfigNode>();
}

}  // namespace Game
