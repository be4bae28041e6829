#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The windows of a match's start and end: the skillshot information before a first run.
void RegisterMatchEndTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
