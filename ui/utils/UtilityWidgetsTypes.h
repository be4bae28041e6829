#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::UI::Utils {

// The scene and layout utilities, the picture roll and blink image, and the currency fly-in.
void RegisterUtilityWidgetsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI::Utils
