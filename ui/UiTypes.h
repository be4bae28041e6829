#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::UI {

inline constexpr const char* UiAssemblyName = "Halvoran.UI";

// The UI kit's types: the effect definitions and components that window templates and scenes
// name. Registered after the audio area's types; calling it again changes nothing.
void RegisterUiTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::UI
