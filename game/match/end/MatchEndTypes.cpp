/*
 * Registers the skillshot information window and its view under their type names in the game
 * assembly.
 */
#include "game/match/end/MatchEndTypes.h"

#include "framework/reflection/GameAssembly.h"
#include "game/match/end/SkillshotInfoWindow.h"
#include "game/ui/UiGameTypes.h"

namespace Game {

void RegisterMatchEndTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterGameWindow<SkillshotInfoWindow>(registry, "Game.SkillshotInfoWindow", "Game.SkillshotInfoWindowView",
                                            GameAssemblyName);
}

}  // namespace Game
