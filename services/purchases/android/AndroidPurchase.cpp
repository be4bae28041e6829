/*
 * Builds a purchase record from the plug-in's purchase object and merges a newer record into an
 * older one.
 */
#include "services/purchases/android/AndroidPurchase.h"

#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPlatformInAppPurchasesService.h"

namespace Halvoran::InAppPurchases::Android {

void AndroidPurchase::FillFrom(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase) {
    SetState(ResolvePurchaseState(javaPurchase.Get<std::int32_t>("state")));
    SetToken(javaPurchase.Get<std::string>("purchaseToken"));
    SetRestored(javaPurchase.Get<bool>("restored"));
    originalJson_ = javaPurchase.Get<std::string>("originalJson");
    signature_ = javaPurchase.Get<std::string>("signature");
    orderId_ = javaPurchase.Get<std::string>("orderId");
    // Leaves the product unset when the service is not a platform service; the bridge's handlers
    // then treat the record as one of an unknown product.
    if (dynamic_cast<const IPlatformInAppPurchasesService*>(&service) == nullptr) return;
    const auto storeProductId = javaPurchase.Get<std::string>("productId");
    for (const auto& [id, product] : service.Products()) {
        if (product && product->StoreId() == storeProductId) {
            SetProduct(product);
            break;
        }
    }
}

void AndroidPurchase::Update(const Purchase& other) {
    Purchase::Update(other);
    const auto* android = dynamic_cast<const AndroidPurchase*>(&other);
    if (!android) return;
    // An empty value does not erase a known one: a record with order id "A1" keeps it when the
    // other has none, and takes "B2" when the other has that. Other kinds of purchase give only
    // the base merge.
    if (!android->originalJson_.empty()) originalJson_ = android->originalJson_;
    if (!android->signature_.empty()) signature_ = android->signature_;
    if (!android->orderId_.empty()) orderId_ = android->orderId_;
}

std::string AndroidPurchase::Dump() const {
    return Purchase::Dump() + "\nSignature=" + signature_ + "\nOrderId=" + orderId_;
}

}  // namespace Halvoran::InAppPurchases::Android
