#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::PlayFab {

// The PlayFab storage types of the data area: the providers that data configuration names
// ("Halvoran.PlayFab.PlayerDataPlayFabDataProvider", ...) and the PlayFab data service, which
// requires the PlayFab login service. After RegisterDataTypes and RegisterBackendLoginTypes;
// calling it again changes nothing.
void RegisterPlayFabDataTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::PlayFab
