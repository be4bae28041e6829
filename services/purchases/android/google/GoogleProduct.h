#pragma once

#include <string>

#include "services/purchases/android/AndroidProduct.h"

namespace Halvoran::InAppPurchases::Android::Google {

// A product of the Google Play store.
class GoogleProduct : public AndroidProduct {
public:
    GoogleProduct(std::string productId, std::string storeProductId, ProductType type)
        : AndroidProduct(std::move(productId), std::move(storeProductId), type) {}
    GoogleProduct(std::string productId, std::string storeProductId)
        : AndroidProduct(std::move(productId), std::move(storeProductId)) {}
    explicit GoogleProduct(const ::Android::JavaObject& javaProduct) { FillFrom(javaProduct); }
    GoogleProduct(const ::Android::JavaObject& javaProduct, ProductType type) { FillFrom(javaProduct, type); }

    // The store's product kind: "iap" is Consumable, "subscription" Subscription (any case),
    // anything else None.
    ProductType ResolveProductType(const std::string& storeProductType) const override;

    std::string ClassName() const override { return "GoogleProduct"; }
};

}  // namespace Halvoran::InAppPurchases::Android::Google
