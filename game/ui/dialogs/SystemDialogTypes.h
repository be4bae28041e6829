#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The message dialog, the exit confirmation, the menu fade and the short notice with their
// views, so that their templates under "Windows/" can place them. After RegisterUiGameTypes.
void RegisterSystemDialogTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
