#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The engine's spline components (the curve, its tube and the follower) and the control point
// record, so that templates (the aiming lines, the path follower) can place them by type name
// and other components can refer to them.
void RegisterSplineTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
