#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The records the project cascade keeps in its global context: the run's session data and the
// arena loaded behind the menu.
void RegisterProjectDataTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
