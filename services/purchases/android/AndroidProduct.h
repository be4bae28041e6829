#pragma once

#include <string>

#include "platform/android/JavaObject.h"
#include "services/purchases/Product.h"

namespace Halvoran::InAppPurchases::Android {

// A product of an Android store: filled in from the billing plug-in's product objects.
class AndroidProduct : public Product {
public:
    // Takes the store's details from the plug-in's product object: price text, amount, currency,
    // raw details and kind, each only while this record has none yet, so a product keeps the first
    // details it received. Then the product counts as initialized and its price is trimmed.
    void Update(const ::Android::JavaObject& javaProduct);
    using Product::Update;

    std::string ClassName() const override { return "AndroidProduct"; }

protected:
    AndroidProduct() = default;
    AndroidProduct(std::string productId, std::string storeProductId, ProductType type = ProductType::Consumable)
        : Product(std::move(productId), std::move(storeProductId), type) {}
    // Derived records call FillFrom in their own constructor, where ResolveProductType is theirs.
    void FillFrom(const ::Android::JavaObject& javaProduct) { Update(javaProduct); }
    void FillFrom(const ::Android::JavaObject& javaProduct, ProductType type) {
        Update(javaProduct);
        SetType(type);
    }
};

}  // namespace Halvoran::InAppPurchases::Android
