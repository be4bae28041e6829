/*
 * Checks each store operation against the catalogue and the state of the billing bridge, then
 * passes it on with store ids in place of catalogue ids. The operations call the base class first,
 * except Finalize, which runs a preflight instead. When the bridge cannot be reached, queries,
 * restores, purchases and consumable finalizations report a failure at once, because no answer
 * would ever come from the plug-in.
 */
#include "services/purchases/android/AndroidInAppPurchasesService.h"

#include <vector>

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "framework/routines/Routine.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/android/AndroidInAppPurchasesNativeProxy.h"

namespace Halvoran::InAppPurchases::Android {

namespace {

// Finalizes a purchase that needs no store call, one frame after it was asked for, as a store
// answer would come.
Routine DummyFinalization(std::shared_ptr<AndroidInAppPurchasesService> service, std::shared_ptr<IPurchase> purchase) {
    // The parameters are shared pointers held by value in the coroutine, so the service and the
    // purchase both outlive the wait.
    co_await NextFrame{};
    if (auto record = std::dynamic_pointer_cast<InAppPurchases::Purchase>(purchase)) record->SetFinalized(true);
    service->OnPurchaseFinalizationSucceeded(purchase);
}

}  // namespace

std::shared_ptr<InAppPurchasesConfigNode> AndroidInAppPurchasesService::ConfigNode() const { return AndroidConfigNode(); }

bool AndroidInAppPurchasesService::ShouldAutomaticallyRestorePurchases() const {
    const auto node = AndroidConfigNode();
    // Without a configuration node, automatic restoration is on.
    return node ? node->enableAutomaticPurchaseRestoration : true;
}

std::shared_ptr<AndroidInAppPurchasesNativeProxy> AndroidInAppPurchasesService::ReachableProxy() const {
    auto proxy = NativeProxy();
    // The Java object is empty before Initialize, after Deinitialize and after a start that threw;
    // the flag covers a plug-in that reported the failure itself. A start still in progress counts
    // as reachable.
    return proxy && proxy->ServiceJavaObject() && !proxy->InitializeFailed() ? proxy : nullptr;
}

void AndroidInAppPurchasesService::QueryInventory() {
    InAppPurchasesService::QueryInventory();
    std::vector<std::string> oneTimeProductIds;
    std::vector<std::string> subscriptionProductIds;
    // Splits the catalogue the way the plug-in takes it: a consumable "coins", a non-consumable
    // "noads" and a subscription "vip" give two one-time ids and one subscription id. A product of
    // another type is left out.
    for (const auto& [id, product] : ProductCache()) {
        if (!product) continue;
        if (product->Type() == ProductType::Consumable || product->Type() == ProductType::NonConsumable)
            oneTimeProductIds.push_back(product->StoreId());
        else if (product->Type() == ProductType::Subscription)
            subscriptionProductIds.push_back(product->StoreId());
    }
    auto proxy = ReachableProxy();
    if (!proxy) {
        // The plug-in did not start: no answer will come, so the query fails now rather than
        // leave the price labels waiting.
        Log::ErrorFormat("{0}::QueryInventory The store is unavailable.", ClassName());
        OnQueryInventoryFailed();
        return;
    }
    proxy->QueryInventory(oneTimeProductIds, subscriptionProductIds);
}

void AndroidInAppPurchasesService::RestorePurchases(bool shouldConsume) {
    InAppPurchasesService::RestorePurchases(shouldConsume);
    auto proxy = ReachableProxy();
    if (!proxy) {
        Log::ErrorFormat("{0}::RestorePurchases The store is unavailable.", ClassName());
        OnRestorePurchasesFailed();
        return;
    }
    proxy->QueryPurchases();
}

void AndroidInAppPurchasesService::Purchase(const std::string& productId) {
    InAppPurchasesService::Purchase(productId);
    const auto* product = ProductCache().Find(productId);
    if (!product || !*product) {
        Log::ErrorFormat("{0}::Purchase Product not initialized: {1}", ClassName(), productId);
        // The failure travels as a purchase record, so the caller hears of it through the same
        // update as a store answer.
        InvokePurchaseUpdated(CreateFailedPurchase(productId, PurchaseFailureReason::ProductNotConfigured));
        return;
    }
    auto proxy = ReachableProxy();
    if (!proxy) {
        Log::ErrorFormat("{0}::Purchase The store is unavailable: {1}", ClassName(), productId);
        InvokePurchaseUpdated(CreateFailedPurchase(productId, PurchaseFailureReason::PurchasingUnavailable));
        return;
    }
    proxy->Purchase((*product)->StoreId());
}

void AndroidInAppPurchasesService::Finalize(const std::shared_ptr<IPurchase>& purchase) {
    // The code below reads the purchase and its product directly, so this check has to stay first.
    if (!PreflightFinalization(purchase)) return;
    const auto product = purchase->Product();
    if (product->Type() == ProductType::Consumable) {
        if (auto proxy = ReachableProxy()) {
            // Nothing is marked finalized yet: that happens in the bridge when the plug-in reports
            // the consume as successful.
            proxy->Consume(product->StoreId(), purchase->Token());
        } else {
            Log::ErrorFormat("{0}::Finalize The store is unavailable. Purchase.Token: {1}", ClassName(),
                             purchase->Token());
            OnPurchaseFinalizationFailed(product->Id());
        }
        return;
    }
    Core::FrameHost()->StartRoutine(DummyFinalization(shared_from_this(), purchase));
}

void AndroidInAppPurchasesService::ConsumeAll() {
    InAppPurchasesService::ConsumeAll();
    auto proxy = ReachableProxy();
    if (!proxy) return;
    for (const auto& [token, purchase] : PurchaseCache()) {
        // Purchases already finalized are skipped, so their tokens are not sent to the store
        // again.
        if (!purchase || purchase->Finalized()) continue;
        const auto product = purchase->Product();
        if (!product || product->Type() == ProductType::Subscription) continue;
        proxy->Consume(product->StoreId(), purchase->Token());
    }
}

}  // namespace Halvoran::InAppPurchases::Android
