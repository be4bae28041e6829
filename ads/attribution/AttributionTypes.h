#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// Gives the SDK's entry its attribution provider ("AppsFlyerProvider") and its conversion
// reporter (the mid-core one when asked for).
void RegisterAttributionTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
