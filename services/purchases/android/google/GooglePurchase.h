#pragma once

#include <cstdint>
#include <string>

#include "services/purchases/android/AndroidPurchase.h"

namespace Halvoran::InAppPurchases::Android::Google {

// A purchase of the Google Play store: the Android purchase with the store's acknowledgement
// flag and its purchase time.
class GooglePurchase : public AndroidPurchase {
public:
    GooglePurchase(const IInAppPurchasesService& service, const std::string& productId)
        : AndroidPurchase("GooglePurchase", service, productId) {}
    GooglePurchase(const IInAppPurchasesService& service, const ProductIdAndToken& productIdAndToken)
        : AndroidPurchase("GooglePurchase", service, productIdAndToken) {}
    // Reads the plug-in's purchase object; "acknowledged" comes from the receipt, "purchaseTime"
    // (milliseconds since 1970, when above 0) gives the date. A restored purchase the store reports
    // as acknowledged was finalized in an earlier run and counts as finalized.
    GooglePurchase(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase);

    // The store reports the purchase as acknowledged. Kept through merges, never cleared.
    bool Acknowledged() const { return acknowledged_; }
    void SetAcknowledged(bool value) { acknowledged_ = value; }

    // -1 Failed, 0 Unspecified, 1 Succeeded, 2 Pending, any other Unspecified.
    PurchaseState ResolvePurchaseState(std::int32_t javaState) const override { return ResolveState(javaState); }
    static PurchaseState ResolveState(std::int32_t javaState);
    // Whether a receipt's "acknowledged" member says true: the JSON boolean or a text that reads
    // as true. A receipt that does not parse says false.
    static bool ReadAcknowledged(const std::string& originalJson);

    void Update(const Purchase& other) override;
    using AndroidPurchase::Update;
    std::string Dump() const override;

private:
    bool acknowledged_ = false;
};

}  // namespace Halvoran::InAppPurchases::Android::Google
