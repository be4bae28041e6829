#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The game's application states and loader steps, by the names the "states" configuration uses;
// registered with the game's other types (after the framework's).
void RegisterFlowTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
