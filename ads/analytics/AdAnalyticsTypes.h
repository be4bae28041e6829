#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// Gives the SDK's entry its ad analytics tracker ("AnalyticsTracker").
void RegisterAdAnalyticsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
