#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::UI {

// The element base and the window classes that window templates name, with their template
// fields, and the framework's activity and loading windows. Called by RegisterUiTypes.
void RegisterWindowTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI
