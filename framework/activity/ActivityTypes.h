#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran {

// Registers the activity service, its node and its substate. Needs the state types registered.
void RegisterActivityTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran
