#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Engine {

// The engine's value records that its own asset storage keeps (colour, layer mask, animation
// curve with its keys, gradient with its colour and alpha keys, rect offset), declared with
// their fields so that the JSON mapping reads and writes them as plain records. Called by
// RegisterEngineTypes; calling it again changes nothing.
void RegisterEngineSerializedTypes(Reflection::TypeRegistry& registry);

// The frame host's class, as the start-up engine discovers it: the default implementation of
// IFrameHostService. Called by the composition root after the start-up engine's registrations
// (which declare the interface); calling it again changes nothing.
void RegisterEngineTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Engine
