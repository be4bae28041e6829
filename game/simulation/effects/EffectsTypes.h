#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The scene effects around the balls: the match effects holder, the ball labels, the ball racks,
// the accuracy hide list and the possession colour changer.
void RegisterEffectsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
