#pragma once

#include <cstdint>
#include <string>

#include "platform/android/JavaObject.h"
#include "services/purchases/Purchase.h"
#include "services/purchases/android/google/IGooglePlayStoreFailedPurchase.h"

namespace Halvoran::InAppPurchases::Android::Google {

// A purchase attempt the Google Play store refused, with the store's response code and messages.
// Never cached.
class GoogleFailedPurchase : public FailedPurchase, public IGooglePlayStoreFailedPurchase {
public:
    GoogleFailedPurchase(const IInAppPurchasesService& service, const std::string& productId,
                         PurchaseFailureReason reason);
    // Keeps only the code; no messages.
    GoogleFailedPurchase(const IInAppPurchasesService& service, const std::string& productId,
                         PurchaseFailureReason reason, std::int32_t billingResponseCode);
    // A plug-in's purchase object in state -1: the product by its store id, the reason from the
    // response code.
    GoogleFailedPurchase(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase);

    std::int32_t BillingResponseCode() const override { return billingResponseCode_; }
    const std::string& BillingResponse() const override { return billingResponse_; }
    const std::string& DebugMessage() const override { return debugMessage_; }

    // The Google Play Billing response code as a failure reason.
    static PurchaseFailureReason ResolvePurchaseFailureReason(std::int32_t billingResponseCode);

private:
    std::int32_t billingResponseCode_ = 0;
    std::string billingResponse_;
    std::string debugMessage_;
};

}  // namespace Halvoran::InAppPurchases::Android::Google
