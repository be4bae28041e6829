#pragma once

#include <string>

#include "services/purchases/PurchaseTypes.h"

namespace Halvoran::InAppPurchases {

// A configured product as the screens and the store module see it: its ids, kind and the store's
// price details once they have arrived.
class IProduct {
public:
    virtual ~IProduct() = default;

    virtual const std::string& Id() const = 0;
    virtual const std::string& StoreId() const = 0;
    // The store has delivered details for the product.
    virtual bool Initialized() const = 0;
    // The store's localized price text, shown unchanged.
    virtual const std::string& Price() const = 0;
    // Price cut down to its number.
    virtual const std::string& TrimmedPrice() const = 0;
    virtual double PriceAmount() const = 0;
    virtual const std::string& CurrencyCode() const = 0;
    virtual ProductType Type() const = 0;
    virtual const std::string& OriginalJson() const = 0;
    // Maps a store's product-kind text to a kind.
    virtual ProductType ResolveProductType(const std::string& storeProductType) const = 0;
    virtual std::string Dump() const = 0;
};

}  // namespace Halvoran::InAppPurchases
