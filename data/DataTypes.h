#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

// The unit of code that holds the player-data types; part of their qualified names, and so of
// the type names written into stored data.
inline constexpr const char* DataAssemblyName = "Halvoran.Data";

// The data area's types: configuration records, property records and the observable value
// types they store, containers, formatters and providers. The composition root calls it after
// the framework's registrations; calling it again changes nothing.
void RegisterDataTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Data
