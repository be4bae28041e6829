#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"

namespace Halvoran::InAppPurchases {

using ProductMap = OrderedMap<std::string, std::shared_ptr<IProduct>>;
using PurchaseMap = OrderedMap<std::string, std::shared_ptr<IPurchase>>;

// The real-money purchase service as its clients use it: the catalogue with store prices,
// purchase, finalization (consume or acknowledge) and restoration of owned purchases. Every
// outcome comes back through the events, on the main thread.
class IInAppPurchasesService : public virtual IAsyncCoreService {
public:
    // Builds the catalogue from the configuration and asks the store for product details.
    virtual void InitializeProducts() = 0;
    // Starts the store purchase of a configured product.
    virtual void Purchase(const std::string& productId) = 0;
    // Consumes or acknowledges a succeeded purchase.
    virtual void Finalize(const std::shared_ptr<IPurchase>& purchase) = 0;
    // Finalizes the cached purchase with that token.
    virtual void Finalize(const std::string& purchaseToken) = 0;
    // Asks the store for the purchases the user owns.
    virtual void RestorePurchases() = 0;
    virtual void RestorePurchases(bool shouldConsume) = 0;

    // Null when the id or token is not cached.
    virtual std::shared_ptr<IProduct> GetProduct(const std::string& productId) const = 0;
    virtual std::shared_ptr<IPurchase> GetPurchase(const std::string& purchaseToken) const = 0;
    // Configured product id to product, in catalogue order.
    virtual const ProductMap& Products() const = 0;
    // Purchase token to purchase.
    virtual const PurchaseMap& Purchases() const = 0;
    virtual bool ProductsInitialized() const = 0;
    virtual bool TestMode() const = 0;

    virtual Event<>& WillInitializeProducts() = 0;
    virtual Event<>& ProductsInitializationSucceeded() = 0;
    virtual Event<>& ProductsInitializationFailed() = 0;
    virtual Event<>& WillRestorePurchases() = 0;
    virtual Event<>& RestorePurchasesSucceeded() = 0;
    virtual Event<>& RestorePurchasesFailed() = 0;
    // The product id.
    virtual Event<const std::string&>& WillPurchase() = 0;
    virtual Event<const std::shared_ptr<IPurchase>&>& PurchaseUpdated() = 0;
    // The purchase token.
    virtual Event<const std::string&>& WillFinalizePurchase() = 0;
    virtual Event<const std::shared_ptr<IPurchase>&>& PurchaseFinalizationSucceeded() = 0;
    // A purchase token when finalization did not start, the configured product id when the
    // store refused it: a text for logging only.
    virtual Event<const std::string&>& PurchaseFinalizationFailed() = 0;
};

}  // namespace Halvoran::InAppPurchases
