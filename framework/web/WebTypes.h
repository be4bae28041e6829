#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Web {

// The HTTP layer's types (the request payloads). Part of the framework's registration; calling
// it again changes nothing.
void RegisterWebTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Web
