#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Engine {

// The frame host's class, as the start-up engine discovers it: the default implementation of
// IFrameHostService. Called by the composition root after the start-up engine's registrations
// (which declare the interface); calling it again changes nothing.
void RegisterEngineTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Engine
