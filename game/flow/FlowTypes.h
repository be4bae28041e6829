#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The game's flow: the per-frame systems' host, and the application states and loader steps by the
// names the "states" configuration uses. Registered after the game's data types (the systems'
// host starts after the game's data services).
void RegisterFlowTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
