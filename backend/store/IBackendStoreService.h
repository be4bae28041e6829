#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/FailCallback.h"
#include "backend/records/RewardData.h"
#include "backend/store/CatalogItemData.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"

namespace Halvoran::GameBackend {

// The store module: the PlayFab catalogue, purchases for virtual currency and for real money, and
// their crash-safe delivery, resumed at start-up. Reached with Core::GetService<IBackendStoreService>().
// Main thread only.
class IBackendStoreService : public virtual ICoreService {
public:
    // (success, the purchase's gathered rewards). Failure gives null, except a failed consumption,
    // which gives the rewards gathered so far. Empty is allowed.
    using PurchaseCallback = std::function<void(bool success, const std::vector<RewardData>* rewards)>;

    ~IBackendStoreService() override = default;

    // The platform products were received.
    virtual bool AreProductsInitialized() const = 0;
    // Raised once the platform products were received.
    virtual Event<>& ProductsInitialized() = 0;
    // Raised after each delivered item of a purchase whose token names a platform purchase.
    virtual Event<const std::shared_ptr<InAppPurchases::IPurchase>&>& RealMoneyPurchase() = 0;
    // The catalogue as last loaded; empty until GetStoreCatalog answered.
    virtual const std::vector<CatalogItemData>& CatalogItemsData() const = 0;
    // The first catalogue item with that id; null when there is none.
    virtual const CatalogItemData* GetCatalogItemData(const std::string& itemId) const = 0;
    // Buys the item for the virtual currency at the price the caller expects.
    virtual void PurchaseItem(const std::string& itemId, const std::string& currency, int expectedPrice,
                              PurchaseCallback callback) = 0;
    // Buys the platform product for real money, then delivers the granted items.
    virtual void PurchaseItemForRealMoney(const std::string& productId, PurchaseCallback callback) = 0;
    // The platform product; null when the platform does not know it.
    virtual std::shared_ptr<InAppPurchases::IProduct> GetProductInfo(const std::string& productId) const = 0;
    // Loads the catalogue: (true, empty) once it is in, (false, the error message) otherwise.
    virtual void GetStoreCatalog(FailCallback callbackFunction) = 0;
    // A real-money purchase was bought on the platform and not yet granted.
    virtual bool HasPendingPurchases() const = 0;
    // Resumes the first such purchase.
    virtual void ConsumePendingPurchase(PurchaseCallback callback) = 0;
    // A purchase awaits delivery.
    virtual bool HasNotFinalizedPurchases() const = 0;
    // Resumes the first such delivery.
    virtual void ConsumeNotFinalizedPurchase(PurchaseCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
