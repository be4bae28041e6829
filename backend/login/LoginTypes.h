#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Backend {

// The login area's types: the backend-neutral login contract, the PlayFab login result and
// the PlayFab login service, which requires the frame host and the data service. The
// composition root calls it after the data area's registrations; calling it again changes
// nothing.
void RegisterBackendLoginTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Backend
