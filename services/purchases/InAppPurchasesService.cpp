/*
 * Runs the store-independent part of the purchase service: it keeps the product, purchase and
 * subscription caches and turns notifications into events. InitializeProducts fills the catalogue
 * and calls QueryInventory; the answer enters through OnQueryInventorySucceeded or
 * OnQueryInventoryFailed, which settle productsInitialized_ and may start a restoration. With
 * automatic finalization on, a succeeded purchase goes to Finalize first, and listeners hear of
 * the update once OnPurchaseFinalizationSucceeded or OnPurchaseFinalizationFailed arrives. Several
 * operations here only log and raise their "will" event, and contact no store themselves.
 */
#include "services/purchases/InAppPurchasesService.h"

#include <string_view>

#include "framework/logging/Log.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/Product.h"

namespace Halvoran::InAppPurchases {

namespace {

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty()) joined += separator;
        joined += item;
    }
    return joined;
}

}  // namespace

// Raises the same event as OnWillInitialize, so one start should pass through just one of the two.
// The initialized flag stays untouched until an outcome is notified.
void InAppPurchasesService::Initialize() {
    Log::InfoFormat("{0}::Initialize", className_);
    willInitialize_();
}

void InAppPurchasesService::Deinitialize() {
    Log::InfoFormat("{0}::Deinitialize", className_);
    productCache_.Clear();
    purchaseCache_.Clear();
    subscriptionCache_.Clear();
    // Must be reset along with the caches: were it still true, the next InitializeProducts would
    // refill the catalogue but skip QueryInventory, and the new products would get no details.
    productsInitialized_ = false;
    OnDeinitialized();
}

void InAppPurchasesService::OnWillInitialize() {
    Log::InfoFormat("{0}::OnWillInitialize", className_);
    willInitialize_();
}

void InAppPurchasesService::OnInitializationSucceeded() {
    Log::InfoFormat("{0}::OnInitializationSucceeded", className_);
    // The flag changes before the event is raised, so handlers already find the new state; the
    // failure and deinitialization notifications keep the same order.
    isInitialized_ = true;
    initializationSucceeded_();
}

void InAppPurchasesService::OnInitializationFailed() {
    Log::InfoFormat("{0}::OnInitializationFailed", className_);
    isInitialized_ = false;
    initializationFailed_();
}

void InAppPurchasesService::OnWillDeinitialize() {
    Log::InfoFormat("{0}::OnWillDeinitialize", className_);
    willDeinitialize_();
}

void InAppPurchasesService::OnDeinitialized() {
    Log::InfoFormat("{0}::OnDeinitialized", className_);
    isInitialized_ = false;
    deinitialized_();
}

bool InAppPurchasesService::ShouldFinalizePurchasesAutomatically() const {
    const auto node = ConfigNode();
    // Without a node the answer is false, so purchases are then reported as they come and
    // finalization is left to the caller.
    return node && node->shouldFinalizePurchasesAutomatically;
}

bool InAppPurchasesService::AcceptsDefinition(const std::string& productId, const std::string& storeProductId) const {
    // Products without a store id do not count as duplicates of each other, so several of them can
    // stand in the catalogue.
    if (storeProductId.empty()) return true;
    for (const auto& [id, product] : productCache_) {
        // Skipping the entry's own id matters when InitializeProducts runs again after a failed
        // query: the cache still holds the same products, and each would otherwise be refused as
        // its own duplicate.
        if (id == productId || !product || product->StoreId() != storeProductId) continue;
        // The store's answers name products by store id only: a second product under the same
        // id would never get its details, and its purchases would be taken for the first's.
        Log::ErrorFormat("{0}::InitializeProducts Product with ProductId: {1} has the StoreProductId {2} of ProductId: {3}; "
                         "it is left out of the catalogue, check your config!",
                         className_, productId, storeProductId, id);
        return false;
    }
    return true;
}

void InAppPurchasesService::InitializeProducts() {
    Log::InfoFormat("{0}::InitializeProducts", className_);
    willInitializeProducts_();
    // A repeated call after success neither rebuilds nor queries, but still raises both events, so
    // a client that subscribed late gets its answer. After a failed query the flag is false, and
    // the call goes on to rebuild and ask again.
    if (!productCache_.Empty() && productsInitialized_) {
        productsInitializationSucceeded_();
        return;
    }
    const auto node = ConfigNode();
    if (node) {
        for (const auto& definition : node->products) {
            if (definition.productType == ProductType::None)
                Log::InfoFormat(
                    "{0}::InitializeProducts Product with ProductId: {1} was configured without its type (ProductType = "
                    "None). Check your config if it was not intended.",
                    className_, definition.productId);
            // For a shared store id the first definition wins: with "coins" and then "gems" both
            // on "sku_1", "gems" is left out. For a repeated product id the later definition
            // replaces the earlier one through Set.
            if (!AcceptsDefinition(definition.productId, definition.storeProductId)) continue;
            productCache_.Set(definition.productId,
                              CreateProduct(definition.productId, definition.storeProductId, definition.productType));
        }
        for (const auto& group : node->subscriptionGroups) {
            for (const auto& id : group.productIds)
                if (productCache_.ContainsKey(id)) subscriptionCache_.Set(id, group.productIds);
            Log::InfoFormat("{0}::InitializeProducts Subscription group: {1}", className_, Join(group.productIds, ", "));
        }
    }
    if (!productsInitialized_) QueryInventory();
}

// Sends nothing to a store here; it is the step InitializeProducts ends with, and a query's
// outcome has to come back through one of the two notifications below.
void InAppPurchasesService::QueryInventory() { Log::InfoFormat("{0}::QueryInventory", className_); }

void InAppPurchasesService::OnQueryInventorySucceeded() {
    Log::InfoFormat("{0}::OnQueryInventorySucceeded", className_);
    bool anyInitialized = false;
    for (const auto& [id, product] : productCache_)
        if (product && product->Initialized()) anyInitialized = true;
    // One product with details is enough for success, so clients still have to check Initialized()
    // on each product. An answer with no details at all counts as a failure and leaves the flag
    // false, which lets a later InitializeProducts query again.
    if (!anyInitialized) {
        Log::InfoFormat("{0}::OnQueryInventorySucceeded Successfully returned 0 details.", className_);
        productsInitialized_ = false;
        productsInitializationFailed_();
        return;
    }
    // A further successful answer refreshes nothing for listeners: the success event and the
    // automatic restoration happen once until the flag is reset.
    if (productsInitialized_) return;
    productsInitialized_ = true;
    productsInitializationSucceeded_();
    // Comes after the success event, so listeners have handled the ready catalogue before the
    // first restored purchase can reach them.
    if (ShouldAutomaticallyRestorePurchases()) RestorePurchases();
}

void InAppPurchasesService::OnQueryInventoryFailed() {
    Log::InfoFormat("{0}::OnQueryInventoryFailed", className_);
    productsInitialized_ = false;
    // Price labels and the store module wait for one of the two outcomes; without this they would
    // wait for ever after a failed query.
    productsInitializationFailed_();
}

void InAppPurchasesService::OnProductsInitializationSucceeded() {
    Log::InfoFormat("{0}::OnProductsInitializationSucceeded", className_);
    productsInitializationSucceeded_();
}

void InAppPurchasesService::OnProductsInitializationFailed() {
    Log::InfoFormat("{0}::OnProductsInitializationFailed", className_);
    productsInitializationFailed_();
}

void InAppPurchasesService::Purchase(const std::string& productId) {
    Log::InfoFormat("{0}::Purchase", className_);
    // Announces the id as given, without checking that it is in the catalogue.
    willPurchase_(productId);
}

void InAppPurchasesService::OnPurchaseUpdated(const std::shared_ptr<IPurchase>& purchase) {
    if (!purchase) return;
    // Null for a product that is not configured, in which case the log line shows an empty id.
    const auto product = purchase->Product();
    Log::InfoFormat("{0}::OnPurchaseUpdated State: {1} ProductId: {2}", className_,
                    Reflection::EnumMemberName(purchase->State()), product ? product->Id() : std::string());
    // The update is held back here and raised after finalization. Failed or pending purchases and
    // those already finalized have nothing left to finalize and go straight to the listeners.
    if (ShouldFinalizePurchasesAutomatically() && purchase->State() == PurchaseState::Succeeded &&
        !purchase->Finalized()) {
        Finalize(purchase);
        return;
    }
    purchaseUpdated_(purchase);
}

void InAppPurchasesService::Finalize(const std::string& purchaseToken) {
    const auto* found = purchaseCache_.Find(purchaseToken);
    // Applies the same conditions as PreflightFinalization. The announcement is left to the
    // purchase path, so that a usable token is not announced twice; an unknown token, an
    // unconfigured product or a finalized purchase falls through to the failure below.
    if (found && *found && (*found)->Product() && !(*found)->Finalized()) {
        // A copy: the binding may replace the cache entry while it finalizes.
        const std::shared_ptr<IPurchase> purchase = *found;
        Finalize(purchase);
        return;
    }
    Log::InfoFormat("{0}::Finalize", className_);
    willFinalizePurchase_(purchaseToken);
    Log::ErrorFormat("{0}::Finalize No finalizable purchases found with token: {1}", className_, purchaseToken);
    purchaseFinalizationFailed_(purchaseToken);
}

bool InAppPurchasesService::PreflightFinalization(const std::shared_ptr<IPurchase>& purchase) {
    const std::string token = purchase ? purchase->Token() : std::string();
    Log::InfoFormat("{0}::Finalize", className_);
    // Raised before the check, so listeners see a refused attempt as a start followed by a
    // failure. A null purchase is announced with an empty token.
    willFinalizePurchase_(token);
    // True means the caller may go on to the store; on false the failure event has already been
    // raised and the caller should just return.
    if (purchase && purchase->Product() && !purchase->Finalized()) return true;
    Log::ErrorFormat("{0}::Finalize Provided purchase couldn't be finalized. Purchase.Token: {1}", className_, token);
    purchaseFinalizationFailed_(token);
    return false;
}

void InAppPurchasesService::OnPurchaseFinalizationSucceeded(const std::shared_ptr<IPurchase>& purchase) {
    Log::InfoFormat("{0}::OnPurchaseFinalizationSucceeded", className_);
    purchaseFinalizationSucceeded_(purchase);
    // Delivers the update that OnPurchaseUpdated held back. The event is raised directly, because
    // going through OnPurchaseUpdated again would start another finalization if the purchase did
    // not yet read as finalized.
    if (ShouldFinalizePurchasesAutomatically()) purchaseUpdated_(purchase);
}

void InAppPurchasesService::OnPurchaseFinalizationFailed(const std::string& productId) {
    Log::InfoFormat("{0}::OnPurchaseFinalizationFailed", className_);
    purchaseFinalizationFailed_(productId);
    // Listeners get a newly made failed purchase instead of the original, so an update with state
    // Succeeded does not reach them for a purchase the store refused to finalize.
    if (ShouldFinalizePurchasesAutomatically())
        purchaseUpdated_(CreateFailedPurchase(productId, PurchaseFailureReason::ConsumeFailed));
}

void InAppPurchasesService::RestorePurchases(bool /*shouldConsume*/) {
    Log::InfoFormat("{0}::RestorePurchases", className_);
    willRestorePurchases_();
}

// Raises the same event as RestorePurchases(bool), so one restoration should be announced through
// only one of them.
void InAppPurchasesService::OnRestorePurchasesStarted() {
    Log::InfoFormat("{0}::OnRestorePurchasesStarted", className_);
    willRestorePurchases_();
}

void InAppPurchasesService::OnRestorePurchasesSucceeded() {
    Log::InfoFormat("{0}::OnRestorePurchasesSucceeded", className_);
    restorePurchasesSucceeded_();
}

void InAppPurchasesService::OnRestorePurchasesFailed() {
    Log::InfoFormat("{0}::OnRestorePurchasesFailed", className_);
    restorePurchasesFailed_();
}

void InAppPurchasesService::ConsumeAll() { Log::InfoFormat("{0}::ConsumeAll", className_); }

std::shared_ptr<IProduct> InAppPurchasesService::GetProduct(const std::string& productId) const {
    const auto* found = productCache_.Find(productId);
    // The returned shared pointer keeps the product alive even after Deinitialize has cleared the
    // cache; GetPurchase works the same way.
    return found ? *found : nullptr;
}

std::shared_ptr<IPurchase> InAppPurchasesService::GetPurchase(const std::string& purchaseToken) const {
    const auto* found = purchaseCache_.Find(purchaseToken);
    return found ? *found : nullptr;
}

// Searches the whole catalogue, since the cache is keyed by the configured id and not by the
// store's.
std::string InAppPurchasesService::GetProductId(const std::string& storeProductId) const {
    // Store ids are unique in the catalogue: InitializeProducts refuses a second product with one.
    for (const auto& [id, product] : productCache_)
        if (product && product->StoreId() == storeProductId) return id;
    return {};
}

}  // namespace Halvoran::InAppPurchases
