#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Consent {

// The native consent screens, their records, node "consentScreen" and the platform bridges.
// Registered after RegisterConsentTypes, which registers the view contract.
void RegisterConsentScreenTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Consent
