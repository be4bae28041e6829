#include "services/purchases/android/google/GoogleInAppPurchasesService.h"

#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/logging/Log.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/android/google/GoogleFailedPurchase.h"
#include "services/purchases/android/google/GoogleInAppPurchasesNativeProxy.h"
#include "services/purchases/android/google/GoogleProduct.h"
#include "services/purchases/android/google/GooglePurchase.h"

namespace Halvoran::InAppPurchases::Android::Google {

void GoogleInAppPurchasesService::Initialize() {
    InAppPurchasesService::Initialize();
    googleNativeProxy_ = std::make_shared<GoogleInAppPurchasesNativeProxy>(
        std::static_pointer_cast<GoogleInAppPurchasesService>(shared_from_this()));
    googleNativeProxy_->Initialize();
    OnInitializationSucceeded();
}

void GoogleInAppPurchasesService::Deinitialize() {
    OnWillDeinitialize();
    if (googleNativeProxy_) googleNativeProxy_->Deinitialize();
    googleNativeProxy_.reset();
    InAppPurchasesService::Deinitialize();
}

void GoogleInAppPurchasesService::Finalize(const std::shared_ptr<IPurchase>& purchase) {
    if (!PreflightFinalization(purchase)) return;
    const auto product = purchase->Product();
    auto proxy = std::static_pointer_cast<GoogleInAppPurchasesNativeProxy>(ReachableProxy());
    if (!proxy) {
        // No answer would ever come from a plug-in that is not there.
        Log::ErrorFormat("{0}::Finalize The store is unavailable. Purchase.Token: {1}", ClassName(), purchase->Token());
        OnPurchaseFinalizationFailed(product->Id());
        return;
    }
    if (product->Type() == ProductType::Consumable)
        proxy->Consume(product->StoreId(), purchase->Token());
    else
        proxy->Acknowledge(product->StoreId(), purchase->Token());
}

std::shared_ptr<AndroidInAppPurchasesConfigNode> GoogleInAppPurchasesService::AndroidConfigNode() const {
    auto config = Core::Config();
    return config ? config->GetDeserializedPropertyTree<GooglePlayStoreConfigNode>(GooglePlayStoreConfigNode::ConfigKey)
                  : nullptr;
}

std::shared_ptr<AndroidInAppPurchasesNativeProxy> GoogleInAppPurchasesService::NativeProxy() const {
    return googleNativeProxy_;
}

std::shared_ptr<Product> GoogleInAppPurchasesService::CreateProduct(const std::string& productId,
                                                                    const std::string& storeProductId,
                                                                    ProductType productType) {
    return std::make_shared<GoogleProduct>(productId, storeProductId, productType);
}

std::shared_ptr<InAppPurchases::Purchase> GoogleInAppPurchasesService::CreatePurchase(const std::string& productId) {
    return std::make_shared<GooglePurchase>(*this, productId);
}

std::shared_ptr<InAppPurchases::Purchase> GoogleInAppPurchasesService::CreatePurchase(
    const ProductIdAndToken& productIdAndToken) {
    return std::make_shared<GooglePurchase>(*this, productIdAndToken);
}

std::shared_ptr<InAppPurchases::Purchase> GoogleInAppPurchasesService::CreateFailedPurchase(
    const std::string& productId, PurchaseFailureReason reason) {
    return std::make_shared<GoogleFailedPurchase>(*this, productId, reason);
}

std::shared_ptr<AndroidPurchase> GoogleInAppPurchasesService::CreateAndroidPurchase(
    const ::Android::JavaObject& javaPurchase) {
    return std::make_shared<GooglePurchase>(*this, javaPurchase);
}

}  // namespace Halvoran::InAppPurchases::Android::Google
