#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Audio {

// The unit of code that holds the audio types; part of their qualified names.
inline constexpr const char* AudioAssemblyName = "Halvoran.Audio";

// The audio area's types: node "audio" and its records, the earlier record names, and the
// audio service. The composition root calls it after the data area's registrations; calling
// it again changes nothing.
void RegisterAudioTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Audio
