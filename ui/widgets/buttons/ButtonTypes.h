#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::UI::Buttons {

// The buttons and toggles that window templates place by name.
void RegisterButtonTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Buttons
