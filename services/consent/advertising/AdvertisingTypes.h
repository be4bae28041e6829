#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::AdvertisingId {

// The advertising-id service, the advertisements service with its Android provider, node
// "advertising_id" and the AdvertisingIdentifierConsentView. After the consent types; calling it
// again changes nothing.
void RegisterAdvertisingTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::AdvertisingId
