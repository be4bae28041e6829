#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The match balls' controller and the balls' look and sound companions, so that the ball and
// effect templates can place them by type name.
void RegisterBallPresentationTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
