#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Halvoran::Events {
class CommandMethodRegistry;
}

namespace Halvoran::States {

// The state machine's types: its service, the state base classes and the "states" node.
// Called by the composition root with the framework's types; calling it again changes nothing.
void RegisterStateTypes(Reflection::TypeRegistry& registry);

// The state commands that event actions may call (StateCommands).
void RegisterStateCommands(Events::CommandMethodRegistry& registry);

}  // namespace Halvoran::States
