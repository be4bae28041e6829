#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The analytics services (node "analytics" and its provider, devtodev, the event catalogue) and
// the devtodev start-up component. After the backend modules' types and the consent's; calling
// it again changes nothing.
void RegisterAnalyticsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
