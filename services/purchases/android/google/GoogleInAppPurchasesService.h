#pragma once

#include <memory>
#include <string>

#include "services/purchases/android/AndroidInAppPurchasesService.h"

namespace Halvoran::InAppPurchases {
class GooglePlayStoreConfigNode;
}

namespace Halvoran::InAppPurchases::Android::Google {

class GoogleInAppPurchasesNativeProxy;

// The purchase service for the Google Play store, the one the framework starts. Every purchase
// is finalized at the store: consumables are consumed, all others acknowledged. The service
// counts as started as soon as the plug-in was asked to start; a plug-in that then fails to start
// is logged, and the store calls after it fail at once.
class GoogleInAppPurchasesService : public AndroidInAppPurchasesService {
public:
    GoogleInAppPurchasesService() : AndroidInAppPurchasesService("GoogleInAppPurchasesService") {}

    void Initialize() override;
    void Deinitialize() override;
    using AndroidInAppPurchasesService::Finalize;
    void Finalize(const std::shared_ptr<IPurchase>& purchase) override;
    bool TestMode() const override { return false; }

    // Node "iapsAndroidGooglePlayStore", read from the configuration each time it is asked for.
    std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const override;
    std::shared_ptr<AndroidInAppPurchasesNativeProxy> NativeProxy() const override;

    std::shared_ptr<Product> CreateProduct(const std::string& productId, const std::string& storeProductId,
                                           ProductType productType) override;
    std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(const std::string& productId) override;
    std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(const ProductIdAndToken& productIdAndToken) override;
    std::shared_ptr<InAppPurchases::Purchase> CreateFailedPurchase(const std::string& productId,
                                                                   PurchaseFailureReason reason) override;
    std::shared_ptr<AndroidPurchase> CreateAndroidPurchase(const ::Android::JavaObject& javaPurchase) override;

private:
    std::shared_ptr<GoogleInAppPurchasesNativeProxy> googleNativeProxy_;
};

}  // namespace Halvoran::InAppPurchases::Android::Google
