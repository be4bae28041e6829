#pragma once

#include <string>

#include "services/purchases/IProduct.h"

namespace Halvoran::InAppPurchases {

// The store-independent product record: one configured product with the store's price details.
// Store bindings derive their own records and fill the details through the setters.
class Product : public IProduct {
public:
    ~Product() override = default;

    const std::string& Id() const override { return id_; }
    const std::string& StoreId() const override { return storeId_; }
    bool Initialized() const override { return initialized_; }
    const std::string& Price() const override { return price_; }
    const std::string& TrimmedPrice() const override { return trimmedPrice_; }
    double PriceAmount() const override { return priceAmount_; }
    const std::string& CurrencyCode() const override { return currencyCode_; }
    ProductType Type() const override { return type_; }
    const std::string& OriginalJson() const override { return originalJson_; }
    // No store kind is known here; a store's product overrides it.
    ProductType ResolveProductType(const std::string& storeProductType) const override;
    // The class name and " dump:", then one "Field=value" line per field.
    std::string Dump() const override;

    void SetId(std::string value) { id_ = std::move(value); }
    void SetStoreId(std::string value) { storeId_ = std::move(value); }
    void SetInitialized(bool value) { initialized_ = value; }
    void SetPrice(std::string value) { price_ = std::move(value); }
    void SetTrimmedPrice(std::string value) { trimmedPrice_ = std::move(value); }
    void SetPriceAmount(double value) { priceAmount_ = value; }
    void SetCurrencyCode(std::string value) { currencyCode_ = std::move(value); }
    void SetType(ProductType value) { type_ = value; }
    void SetOriginalJson(std::string value) { originalJson_ = std::move(value); }

    void Update(ProductType type) { type_ = type; }
    // Takes the store details of another record of the same product: texts only when not empty,
    // the amount only when above 0, the kind only when not None; Initialized always. Then
    // recomputes TrimmedPrice.
    void Update(const IProduct& other);
    // TrimmedPrice becomes the first run of Price that begins and ends with a digit and holds only
    // digits, spaces, no-break spaces, commas and full stops; with no digit it keeps its value.
    void TrimPrice();

    // The record's class name as its dump and log lines show it.
    virtual std::string ClassName() const { return "Product"; }

protected:
    Product() = default;
    Product(std::string productId, std::string storeProductId, ProductType type = ProductType::Consumable)
        : id_(std::move(productId)), storeId_(std::move(storeProductId)), type_(type) {}

private:
    std::string id_;
    std::string storeId_;
    bool initialized_ = false;
    std::string price_;
    std::string trimmedPrice_;
    double priceAmount_ = 0.0;
    std::string currencyCode_;
    ProductType type_ = ProductType::None;
    std::string originalJson_;
};

// The number in a store's price text, as Product::TrimPrice finds it; empty when it has none.
std::string FindPriceNumber(const std::string& price);

}  // namespace Halvoran::InAppPurchases
