#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Consent {

// The consent service, its records and node, and the view and store contracts. The views and
// stores register after this, each from its folder (see ConsentTypeRegistry.h).
void RegisterConsentTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Consent
