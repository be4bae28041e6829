#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/Purchase.h"

namespace Halvoran::InAppPurchases {

class InAppPurchasesConfigNode;
class Product;

using SubscriptionMap = OrderedMap<std::string, std::vector<std::string>>;

// The contract between the purchase service and its store binding and bridge. The bridge calls
// the notifications on the main thread, once a store callback has been moved there.
class IPlatformInAppPurchasesService {
public:
    virtual ~IPlatformInAppPurchasesService() = default;

    // The binding's node, read each time it is needed.
    virtual std::shared_ptr<InAppPurchasesConfigNode> ConfigNode() const = 0;
    virtual ProductMap& ProductCache() = 0;
    virtual PurchaseMap& PurchaseCache() = 0;
    // Configured product id to every product id of its subscription group.
    virtual SubscriptionMap& SubscriptionCache() = 0;
    virtual void ConsumeAll() = 0;
    // The configured id of the product with that store id; empty when there is none.
    virtual std::string GetProductId(const std::string& storeProductId) const = 0;

    virtual std::shared_ptr<Product> CreateProduct(const std::string& productId, const std::string& storeProductId,
                                                   ProductType productType) = 0;
    virtual std::shared_ptr<Purchase> CreatePurchase(const std::string& productId) = 0;
    virtual std::shared_ptr<Purchase> CreatePurchase(const ProductIdAndToken& productIdAndToken) = 0;
    virtual std::shared_ptr<Purchase> CreateFailedPurchase(const std::string& productId,
                                                           PurchaseFailureReason reason) = 0;

    virtual void OnWillInitialize() = 0;
    virtual void OnInitializationSucceeded() = 0;
    virtual void OnInitializationFailed() = 0;
    virtual void OnWillDeinitialize() = 0;
    virtual void OnDeinitialized() = 0;
    virtual void OnProductsInitializationSucceeded() = 0;
    virtual void OnProductsInitializationFailed() = 0;
    virtual void OnQueryInventorySucceeded() = 0;
    virtual void OnQueryInventoryFailed() = 0;
    virtual void OnRestorePurchasesStarted() = 0;
    virtual void OnRestorePurchasesSucceeded() = 0;
    virtual void OnRestorePurchasesFailed() = 0;
    virtual void OnPurchaseUpdated(const std::shared_ptr<IPurchase>& purchase) = 0;
    virtual void OnPurchaseFinalizationSucceeded(const std::shared_ptr<IPurchase>& purchase) = 0;
    virtual void OnPurchaseFinalizationFailed(const std::string& productId) = 0;

    // Raise the event and nothing else.
    virtual void InvokePurchaseUpdated(const std::shared_ptr<IPurchase>& purchase) = 0;
    virtual void InvokePurchaseFinalizationSucceeded(const std::shared_ptr<IPurchase>& purchase) = 0;
    virtual void InvokePurchaseFinalizationFailed(const std::string& purchaseToken) = 0;
};

}  // namespace Halvoran::InAppPurchases
