#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The computer opponent's configuration records and node.
void RegisterAiConfigTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
