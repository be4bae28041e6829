#pragma once

#include "framework/reflection/EnumDescription.h"

namespace Halvoran::InAppPurchases {

// What kind of store product a catalogue entry is.
enum class ProductType { None = 0, Consumable = 1, NonConsumable = 2, Subscription = 3 };
HALVORAN_ENUM(ProductType, None, Consumable, NonConsumable, Subscription)

// Where a store transaction stands.
enum class PurchaseState { Unspecified = 0, Succeeded = 1, Failed = 2, Pending = 3 };
HALVORAN_ENUM(PurchaseState, Unspecified, Succeeded, Failed, Pending)

// Why a purchase failed. Only compared and shown by name.
enum class PurchaseFailureReason { None, PurchasingUnavailable, ProductNotConfigured, AlreadyOwned, UserCancelled, ConsumeFailed };
HALVORAN_ENUM(PurchaseFailureReason, None, PurchasingUnavailable, ProductNotConfigured, AlreadyOwned, UserCancelled,
              ConsumeFailed)

}  // namespace Halvoran::InAppPurchases
