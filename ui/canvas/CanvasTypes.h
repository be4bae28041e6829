#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::Events {
class CommandMethodRegistry;
}

namespace Halvoran::UI {

// The canvas side of the window system by name: the "UI" node and its records, the safe-area and
// canvas enumerations, and the SafeAreaStretch component that window templates place.
void RegisterCanvasTypes(Reflection::TypeRegistry& registry);

// UICommands.ShowWindow and UICommands.HideWindow for event actions.
void RegisterCanvasCommands(Events::CommandMethodRegistry& registry);

}  // namespace Halvoran::UI
