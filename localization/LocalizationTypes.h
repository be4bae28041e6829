#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Localization {

inline constexpr const char* LocalizationAssemblyName = "Halvoran.Localization";

// The localization area's types: node "localization" with its records, the localization
// service, the localized text components and the engine labels they drive. Registered after the
// data area's types (the service starts after the data service, whose player data keeps the
// chosen language); calling it again changes nothing.
void RegisterLocalizationTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Localization
