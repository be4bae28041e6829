#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Initialization {

// The default remote-configuration handler and its node, so that node "servicesFacade" can name
// the handler. After RegisterInitializationTypes; calling it again changes nothing.
void RegisterRemoteConfigHandlerTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Initialization
