#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameServices {

// The sign-in area's types: the two service contracts, the Android service (which needs
// no other service to start) and the "GameServices" node. The composition root calls it before
// the login area's registrations, so the service starts before the backend login; calling it
// again changes nothing.
void RegisterSignInTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameServices
