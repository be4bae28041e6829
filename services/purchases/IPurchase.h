#pragma once

#include <memory>
#include <string>

#include "base/time/DateTime.h"
#include "services/purchases/PurchaseTypes.h"

namespace Halvoran::InAppPurchases {

class IProduct;

// One store transaction, keyed by its purchase token.
class IPurchase {
public:
    virtual ~IPurchase() = default;

    virtual PurchaseState State() const = 0;
    // The catalogue's record of the purchased product; null when the product is not configured.
    virtual std::shared_ptr<IProduct> Product() const = 0;
    virtual const std::string& Token() const = 0;
    // DateTime::MinValue when the store gave no time.
    virtual DateTime Date() const = 0;
    // Returned by the owned-purchases query, or the store said the product is already owned.
    virtual bool Restored() const = 0;
    // The second name of Finalized.
    virtual bool Consumed() const = 0;
    // Consumed or acknowledged at the store.
    virtual bool Finalized() const = 0;
    virtual PurchaseFailureReason FailureReason() const = 0;
    virtual std::string Dump() const = 0;
};

}  // namespace Halvoran::InAppPurchases
