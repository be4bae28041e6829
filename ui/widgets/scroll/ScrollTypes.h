#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::UI::Scroll {

// The scroll views, the layout components and the list views that templates place by name.
void RegisterScrollTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Scroll
