#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::UI::Widgets {

// The tutorials' screen fade, which tutorial window templates place by name.
void RegisterTutorialTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Widgets
