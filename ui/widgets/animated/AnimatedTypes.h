#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::UI::Widgets {

// The looping animations, show-and-hide components, banners, badges and layout components that
// window templates place by name.
void RegisterAnimatedTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Widgets
