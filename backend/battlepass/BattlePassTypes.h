#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The battle pass module, its interface, node "PlayFabBattlePassConfig" and its records. After
// the currency module.
void RegisterBackendBattlePassTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
