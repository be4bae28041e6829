#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Events {
class CommandMethodRegistry;
}

namespace Halvoran::Initialization {

// The start-up engine's types: the service contract (so that the scan sees every class built
// on it), the configurable framework service interfaces with their marks, the remote-
// configuration handler contract, node "servicesFacade" and the facade class "Core" itself. The
// interfaces come from every service folder, so this sits at the framework's top. Part of the
// framework's registration, after RegisterFoundationTypes and RegisterConfigTypes and before any area that
// registers services; calling it again changes nothing.
void RegisterInitializationTypes(Reflection::TypeRegistry& registry);

// The facade's operations that event actions may call (Core::RequestBack). Calling it again
// changes nothing.
void RegisterInitializationCommands(Events::CommandMethodRegistry& registry);

}  // namespace Halvoran::Initialization
