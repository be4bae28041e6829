#pragma once

#include <cstdint>
#include <string>

#include "platform/android/JavaObject.h"
#include "services/purchases/Purchase.h"
#include "services/purchases/android/IAndroidPurchase.h"

namespace Halvoran::InAppPurchases::Android {

// A purchase of an Android store, made from the billing plug-in's purchase object or, for a
// store answer about a token that was not cached, from the product id and token alone.
class AndroidPurchase : public Purchase, public IAndroidPurchase {
public:
    const std::string& OriginalJson() const override { return originalJson_; }
    const std::string& Signature() const override { return signature_; }
    const std::string& OrderId() const override { return orderId_; }
    void SetOriginalJson(std::string value) { originalJson_ = std::move(value); }
    void SetSignature(std::string value) { signature_ = std::move(value); }
    void SetOrderId(std::string value) { orderId_ = std::move(value); }

    // The plug-in's int state as a purchase state.
    virtual PurchaseState ResolvePurchaseState(std::int32_t javaState) const = 0;

    // The purchase merge, then the raw data, signature and order id when the other record has them.
    void Update(const Purchase& other) override;
    using Purchase::Update;
    // The purchase dump, then "Signature=" and "OrderId=" lines.
    std::string Dump() const override;

protected:
    using Purchase::Purchase;
    // Reads the plug-in's purchase object: state, token, restored flag, raw data, signature and
    // order id, and the catalogue product whose store id the object names (none when no product
    // has it). Derived records call it from their own constructor, where ResolvePurchaseState is
    // theirs.
    void FillFrom(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase);

private:
    std::string originalJson_;
    std::string signature_;
    std::string orderId_;
};

}  // namespace Halvoran::InAppPurchases::Android
