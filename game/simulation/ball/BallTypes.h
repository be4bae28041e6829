#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The thrown ball's components: BowlingBallBase and BallSplineController.
void RegisterBallTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
