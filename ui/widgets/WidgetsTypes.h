#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::UI::Widgets {

// The widgets by name: the sprite catalogue's records and the provider component that its
// template places.
void RegisterWidgetsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Widgets
