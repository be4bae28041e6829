#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The arena records, the fixed pin layouts and the generic layout asset.
void RegisterArenasTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
