/*
 * Registers the tutorial configuration's types with the reflection registry, each named type under
 * a fixed string name and the shared assembly name. The calls go from the small types to those
 * built on them: steps, then scenarios, then the equipment records and the node. Base and
 * interface links are stated here explicitly, so a change of inheritance in the headers has to be
 * repeated in this function.
 */
#include "game/data/tutorial/TutorialConfigTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/config/ItemData.h"
#include "game/data/match/PlayerType.h"
#include "game/data/tutorial/IngameMessageData.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/data/tutorial/TutorialScenarioData.h"
#include "game/data/tutorial/TutorialStepData.h"

namespace Game {

void RegisterTutorialConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Enum<PlayerType>("Game.PlayerType", GameAssemblyName);

    registry.Class<TutorialStepData>("Game.TutorialStepData", GameAssemblyName);
    registry.Class<GameTutorialStepData>("Game.GameTutorialStepData", GameAssemblyName).Base<TutorialStepData>();
    registry.Class<MenuTutorialStepData>("Game.MenuTutorialStepData", GameAssemblyName).Base<TutorialStepData>();

    registry.Interface<ITutorialScenarioData>("Game.ITutorialScenarioData", GameAssemblyName);
    // The suffix `1 is the .NET notation for a generic type with one type parameter. The two
    // instantiations that follow pass no name of their own.
    registry.GenericDefinition<TutorialScenarioData>("Game.TutorialScenarioData`1", GameAssemblyName);
    registry.GenericClass<TutorialScenarioData<GameTutorialStepData>>().Implements<ITutorialScenarioData>();
    registry.GenericClass<TutorialScenarioData<MenuTutorialStepData>>().Implements<ITutorialScenarioData>();
    // The concrete scenarios name only their generic base; the link to the scenario interface is
    // declared on that base's instantiation above.
    registry.Class<GameTutorialScenarioData>("Game.GameTutorialScenarioData", GameAssemblyName)
        .Base<TutorialScenarioData<GameTutorialStepData>>();
    registry.Class<MenuTutorialScenarioData>("Game.MenuTutorialScenarioData", GameAssemblyName)
        .Base<TutorialScenarioData<MenuTutorialStepData>>();

    registry.Class<ItemData>("Game.ItemData", GameAssemblyName);
    registry.Class<ForcedAiEqConfig>("Game.ForcedAiEqConfig", GameAssemblyName);
    registry.Class<BannedAiEqConfig>("Game.BannedAiEqConfig", GameAssemblyName);
    registry.Class<TutorialConfig>("Game.TutorialConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();

    registry.Enum<EmoteOrMessageContextType>("Game.EmoteOrMessageContextType", GameAssemblyName);
    registry.Class<IngameMessageData>("Game.IngameMessageData", GameAssemblyName);
}

}  // namespace Game
