#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The equipment widgets shared by the lobby and economy screens: the item card with its parts,
// the card grid, the statistics panel and window, and the item group's records. After
// RegisterUiGameTypes.
void RegisterMetaWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
