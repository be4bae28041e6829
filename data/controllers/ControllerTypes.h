#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

// The interfaces of the container controllers that other code names or implements by type:
// value converters (created by name from a property's definition) and the provider's
// loaded-properties callback. Called by the data area's registration; calling it again
// changes nothing.
void RegisterControllerTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Data
