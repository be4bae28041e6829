#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Backend {

// The login area's types: the backend-neutral login contracts and results, node "playFabAuth"
// with the PlayFab records it holds, the login controllers and the PlayFab login service,
// which requires the frame host and the data service. The composition root calls it after the
// framework's registrations; calling it again changes nothing.
void RegisterBackendLoginTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Backend
