#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Consent {

// The privacy popup view and node "core.default_pp_screen". Registered after
// RegisterConsentTypes, which registers the view contract.
void RegisterPrivacyPolicyTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Consent
