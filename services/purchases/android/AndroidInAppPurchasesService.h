#pragma once

#include <memory>
#include <string>

#include "services/purchases/InAppPurchasesService.h"
#include "services/purchases/android/IAndroidInAppPurchasesService.h"

namespace Halvoran::InAppPurchases {
class AndroidInAppPurchasesConfigNode;
}

namespace Halvoran::InAppPurchases::Android {

class AndroidInAppPurchasesNativeProxy;

// The Android layer of the purchase service: the store operations become calls on the billing
// bridge. A purchase of a consumable is finalized by consuming it at the store; any other is
// finalized here, one frame later, without a store call (a store binding may replace that).
class AndroidInAppPurchasesService : public InAppPurchasesService,
                                     public IAndroidInAppPurchasesService,
                                     public std::enable_shared_from_this<AndroidInAppPurchasesService> {
public:
    std::shared_ptr<InAppPurchasesConfigNode> ConfigNode() const override;
    // The binding's node.
    virtual std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const = 0;
    // The binding's bridge; null outside the service's initialized life.
    virtual std::shared_ptr<AndroidInAppPurchasesNativeProxy> NativeProxy() const = 0;

    void RestorePurchases(bool shouldConsume) override;
    using InAppPurchasesService::RestorePurchases;
    void Purchase(const std::string& productId) override;
    void Finalize(const std::shared_ptr<IPurchase>& purchase) override;
    using InAppPurchasesService::Finalize;
    // Consumes every unfinalized cached purchase whose product is not a subscription, in cache
    // order; non-consumables too (a developer option).
    void ConsumeAll() override;

    IInAppPurchasesService& PurchasesService() override { return *this; }
    IPlatformInAppPurchasesService& PlatformService() override { return *this; }

protected:
    using InAppPurchasesService::InAppPurchasesService;

    bool ShouldAutomaticallyRestorePurchases() const override;
    void QueryInventory() override;
    // The bridge when the plug-in can be reached: it exists and did not report a failed start.
    std::shared_ptr<AndroidInAppPurchasesNativeProxy> ReachableProxy() const;
};

}  // namespace Halvoran::InAppPurchases::Android
