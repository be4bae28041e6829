#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Effects {

// The effectors, their data classes and the targets they write through, by the names
// definitions and templates give.
void RegisterEffectorTypes(Reflection::TypeRegistry& registry, const char* assemblyName);

}  // namespace Halvoran::Effects
