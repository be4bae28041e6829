#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran {

// The unit of code that holds the framework's own types; part of their qualified names.
inline constexpr const char* FrameworkAssemblyName = "Halvoran.Framework";

// The framework's types: the platform's built-in value types (so that names of generic types
// over them resolve), the property tree and the contracts of the object mapping. The composition
// root calls it first; calling it again changes nothing.
void RegisterFrameworkTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran
