#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::InAppPurchases::Android::Google {

// The Google Play binding's types: its service, the implementation of the purchase service that
// the framework starts. Calling it again changes nothing.
void RegisterGooglePlayPurchasesTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::InAppPurchases::Android::Google
