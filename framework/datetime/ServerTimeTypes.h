#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::ServerTime {

// The server time's types: the service, its node, the attempt and span-source classes that the
// node names. Part of the framework's registration; calling it again changes nothing.
void RegisterServerTimeTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::ServerTime
