#include "services/purchases/android/google/GoogleFailedPurchase.h"

#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPlatformInAppPurchasesService.h"

namespace Halvoran::InAppPurchases::Android::Google {

namespace {
constexpr const char* RecordName = "GoogleFailedPurchase";

std::string ConfiguredProductId(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase) {
    const auto* platform = dynamic_cast<const IPlatformInAppPurchasesService*>(&service);
    return platform ? platform->GetProductId(javaPurchase.Get<std::string>("productId")) : std::string();
}
}  // namespace

GoogleFailedPurchase::GoogleFailedPurchase(const IInAppPurchasesService& service, const std::string& productId,
                                           PurchaseFailureReason reason)
    : FailedPurchase(RecordName, service, productId, reason) {}

GoogleFailedPurchase::GoogleFailedPurchase(const IInAppPurchasesService& service, const std::string& productId,
                                           PurchaseFailureReason reason, std::int32_t billingResponseCode)
    : FailedPurchase(RecordName, service, productId, reason), billingResponseCode_(billingResponseCode) {}

GoogleFailedPurchase::GoogleFailedPurchase(const IInAppPurchasesService& service,
                                           const ::Android::JavaObject& javaPurchase)
    : FailedPurchase(RecordName, service, ConfiguredProductId(service, javaPurchase),
                     ResolvePurchaseFailureReason(javaPurchase.Get<std::int32_t>("billingResponseCode"))),
      billingResponseCode_(javaPurchase.Get<std::int32_t>("billingResponseCode")),
      billingResponse_(javaPurchase.Get<std::string>("billingResponse")),
      debugMessage_(javaPurchase.Get<std::string>("debugMessage")) {}

PurchaseFailureReason GoogleFailedPurchase::ResolvePurchaseFailureReason(std::int32_t billingResponseCode) {
    switch (billingResponseCode) {
        case -2:  // FEATURE_NOT_SUPPORTED
        case -1:  // SERVICE_DISCONNECTED
        case 2:   // SERVICE_UNAVAILABLE
        case 3:   // BILLING_UNAVAILABLE
            return PurchaseFailureReason::PurchasingUnavailable;
        case 1:  // USER_CANCELED
            return PurchaseFailureReason::UserCancelled;
        case 4:  // ITEM_UNAVAILABLE
            return PurchaseFailureReason::ProductNotConfigured;
        case 7:  // ITEM_ALREADY_OWNED
            return PurchaseFailureReason::AlreadyOwned;
        default:  // OK, DEVELOPER_ERROR, ERROR and any other
            return PurchaseFailureReason::None;
    }
}

}  // namespace Halvoran::InAppPurchases::Android::Google
