#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Events {
class CommandMethodRegistry;
}

namespace Halvoran {

// The unit of code that holds the framework's own types; part of their qualified names.
inline constexpr const char* FrameworkAssemblyName = "Halvoran.Framework";

// The framework's types, every part in the fixed order that is the order of every scan (and so
// the order in which the start-up engine discovers the framework's services). The composition
// root calls it first, before the areas above; calling it again changes nothing.
void RegisterFrameworkTypes(Reflection::TypeRegistry& registry);

// The framework's operations that event actions may call, in a fixed order. Calling it again
// changes nothing.
void RegisterFrameworkCommands(Events::CommandMethodRegistry& registry);

// The first part of RegisterFrameworkTypes: the platform's built-in value types (so that names
// of generic types over them resolve), the property tree and the contracts of the object
// mapping. Registries that need only these (the serializers' own tests) call it alone; calling
// it again changes nothing.
void RegisterFoundationTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran
