#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Consent {

// The two status stores, which node "consent" names by type, and the player-data property type
// of a kept decision. Registered after RegisterConsentTypes, which registers the store contract.
void RegisterConsentStatusDataTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Consent
