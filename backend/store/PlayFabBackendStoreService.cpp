/*
 * Turns a purchase into rewards in stages that can be resumed after a restart: a paid token is
 * recorded, the granted items are stored under it, each item is consumed by its own route, and the
 * entry is dropped when the last one is done. Virtual-currency purchases enter with a drawn token,
 * real-money ones with the platform's token after receipt validation and finalization. One
 * purchase runs at a time, and the routes share its token, item counter, gathered rewards and
 * callback until EndPurchase answers the caller. The recovery methods re-enter the same path from
 * the two stored lists.
 */
#include "backend/store/PlayFabBackendStoreService.h"

#include <algorithm>
#include <exception>
#include <random>
#include <utility>

#include "backend/cloud/FunctionEnvelope.h"
#include "base/text/Format.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"
#include "services/purchases/PurchaseTypes.h"
#include "services/purchases/android/IAndroidPurchase.h"

namespace Halvoran::GameBackend {

namespace {

using InAppPurchases::PurchaseState;
namespace Models = ::PlayFab::ClientModels;

bool HasTag(const CatalogItemData& item, const char* tag) {
    return std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end();
}

// The custom data as T; a default T when the text is no JSON object of it.
template <typename T>
T ReadCustomData(const std::string& text) {
    // Empty text is parsed as "{}", so an item without custom data takes the normal path. A parse
    // or conversion error is swallowed and gives T{}, so one malformed catalogue entry loses only
    // its own custom fields and does not stop the catalogue from loading.
    try {
        const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(text.empty() ? std::string("{}") : text);
        if (auto value = Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree<T>(tree)) return *value;
    } catch (const std::exception&) {
    }
    return T{};
}

std::string FailureLine(const char* operation, const ::PlayFab::PlayFabError& error) {
    return Text::FormatWith("{0} {1} {2} {3} {4}", operation, error.ErrorName(), error.HttpCode, error.HttpStatus,
                            error.ErrorMessage);
}

std::uint32_t DrawRandomToken() {
    // The generator is static and seeded once, on the first draw, and later draws continue the
    // same sequence. Both bounds are inclusive, so a token lies between 0 and 2147483646 and fits
    // a signed 32-bit integer.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::uint32_t>(0, 2147483646U)(generator);
}

}  // namespace

PlayFabBackendStoreService::PlayFabBackendStoreService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      inAppPurchasesService_(std::move(environment.inAppPurchases)),
      currency_(std::move(environment.currencyService)),
      calls_(std::move(environment.calls)),
      sendFunction_(std::move(environment.sendFunction)),
      drawToken_(environment.drawToken ? std::move(environment.drawToken) : DrawRandomToken) {
    // An empty slot in calls_ is filled with the real PlayFab client function, so the rest of the
    // class calls through calls_ without testing for null. A caller of the constructor can replace
    // a single call and keep the others.
    if (!calls_.getCatalogItems) calls_.getCatalogItems = ::PlayFab::PlayFabClientAPI::GetCatalogItems;
    if (!calls_.purchaseItem) calls_.purchaseItem = ::PlayFab::PlayFabClientAPI::PurchaseItem;
    if (!calls_.consumeItem) calls_.consumeItem = ::PlayFab::PlayFabClientAPI::ConsumeItem;
    if (!calls_.validateGooglePlayPurchase)
        calls_.validateGooglePlayPurchase = ::PlayFab::PlayFabClientAPI::ValidateGooglePlayPurchase;
    if (!calls_.getUserInventory) calls_.getUserInventory = ::PlayFab::PlayFabClientAPI::GetUserInventory;
}

std::vector<std::string> PlayFabBackendStoreService::FunctionNames() { return {ConsumeViaServerFunction, BindFunction}; }

void PlayFabBackendStoreService::OnInitializeModule() {
    catalogItemsData_.clear();
    // Without a platform purchase service nothing is subscribed and both initialization flags stay
    // as they are. Purchases for virtual currency do not depend on either flag and still work.
    if (!inAppPurchasesService_) return;
    auto& service = *inAppPurchasesService_;
    Listen(service.ProductsInitializationSucceeded(), [this] {
        isInitialized_ = true;
        areProductsInitialized_ = true;
        productsInitialized_.Invoke();
    });
    // A failed product initialization also sets isInitialized_, because that flag means the
    // platform has answered and opens ConsumePendingPurchase. Only areProductsInitialized_, set on
    // success alone, opens new real-money purchases.
    Listen(service.ProductsInitializationFailed(), [this] {
        isInitialized_ = true;
        Log::Info("BackendStoreService InAppPurchasesServiceOnProductsInitializationFailed");
    });
    Listen(service.PurchaseUpdated(), [this](const PurchasePtr& purchase) { OnPurchaseUpdated(purchase); });
    Listen(service.PurchaseFinalizationSucceeded(),
           [this](const PurchasePtr& purchase) { OnFinalizationSucceeded(purchase); });
    Listen(service.PurchaseFinalizationFailed(), [this](const std::string& message) { OnFinalizationFailed(message); });
    Listen(service.RestorePurchasesSucceeded(), [this] { OnRestoreSucceeded(); });
    Listen(service.RestorePurchasesFailed(), [this] { OnRestoreFailed(); });
}

void PlayFabBackendStoreService::OnLocalDataReady() {
    const std::string container = DataService()->DefaultLocalContainerKey();
    // Binds the two stored lists. The first holds tokens that were paid but not yet granted, the
    // second maps a token to the granted items still to be delivered. A real-money token moves
    // from the first to the second, while a virtual-currency purchase uses only the second.
    purchasedItemsToken_ = DataService()->GetProperty<std::vector<std::string>>(PendingPurchasesPropertyKey,
                                                                                std::vector<std::string>(), container);
    finalizePendingPurchases_ =
        DataService()->GetProperty<PendingDeliveries>(PendingDeliveriesPropertyKey, PendingDeliveries(), container);
    // Comes after both lists are bound: starting the products can lead to purchase updates, and
    // OnUnaskedSuccess must compare their tokens with the stored ones to tell a known purchase
    // from a new one.
    if (inAppPurchasesService_) inAppPurchasesService_->InitializeProducts();
}

// The PlayFab callbacks that capture this are wrapped by lifetime_.Guard, which this revokes.
// Callbacks passed without the guard must therefore keep capturing only values, as the catalogue
// and wallet error handlers do.
void PlayFabBackendStoreService::OnDeinitializeModule() { lifetime_.Revoke(); }

// ---- Stored lists ----

std::vector<std::string> PlayFabBackendStoreService::PendingPurchaseTokens() const {
    // Returns a copy, so callers edit it freely and must hand it to SavePendingPurchases for the
    // change to last. Before OnLocalDataReady has bound the property the list reads as empty.
    return purchasedItemsToken_ ? purchasedItemsToken_->Value() : std::vector<std::string>();
}

PlayFabBackendStoreService::PendingDeliveries PlayFabBackendStoreService::PendingDeliveryMap() const {
    // A copy as well: iterators and item references taken from it stay valid while the stored map
    // is rewritten during a delivery, provided the caller keeps the copy alive.
    return finalizePendingPurchases_ ? finalizePendingPurchases_->Value() : PendingDeliveries();
}

bool PlayFabBackendStoreService::HasPendingPurchases() const { return !PendingPurchaseTokens().empty(); }

bool PlayFabBackendStoreService::HasNotFinalizedPurchases() const { return !PendingDeliveryMap().empty(); }

void PlayFabBackendStoreService::SaveImmediately() {
    if (DataService()) DataService()->SaveAllImmediately();
}

void PlayFabBackendStoreService::SaveDeliveries(const PendingDeliveries& deliveries) {
    // The value is set before the save, so the write to storage includes this change and whatever
    // else was set on the data service just before. The grant step relies on that to store two
    // lists with one save.
    if (finalizePendingPurchases_) finalizePendingPurchases_->SetValue(deliveries);
    SaveImmediately();
}

void PlayFabBackendStoreService::SavePendingPurchases(const std::vector<std::string>& tokens) {
    if (purchasedItemsToken_) purchasedItemsToken_->SetValue(tokens);
    // A token lost in a crash would be a payment never granted: saved at once, like the map.
    SaveImmediately();
}

// ---- Catalogue ----

const CatalogItemData* PlayFabBackendStoreService::GetCatalogItemData(const std::string& itemId) const {
    // The result points into catalogItemsData_, which GetStoreCatalog clears and refills. Use the
    // pointer at once and do not keep it across a catalogue load.
    const auto found = std::find_if(catalogItemsData_.begin(), catalogItemsData_.end(),
                                    [&](const CatalogItemData& item) { return item.itemId == itemId; });
    return found == catalogItemsData_.end() ? nullptr : &*found;
}

std::shared_ptr<InAppPurchases::IProduct> PlayFabBackendStoreService::GetProductInfo(const std::string& productId) const {
    return inAppPurchasesService_ ? inAppPurchasesService_->GetProduct(productId) : nullptr;
}

void PlayFabBackendStoreService::GetStoreCatalog(FailCallback callbackFunction) {
    calls_.getCatalogItems(
        Models::GetCatalogItemsRequest{},
        lifetime_.Guard([this, callbackFunction](const Models::GetCatalogItemsResult& result) {
            // The old catalogue is dropped only when a new one has arrived; after a failed request
            // the previous items remain in use.
            catalogItemsData_.clear();
            for (const auto& entry : result.Catalog) {
                // The custom data is read first and PlayFab's own fields are then written over it,
                // so an "itemId" or "tags" key inside the custom data has no effect.
                auto item = ReadCustomData<CatalogItemData>(entry.CustomData);
                item.itemId = entry.ItemId;
                item.itemName = entry.DisplayName;
                item.tags = entry.Tags;
                item.customData = ReadCustomData<CatalogItemCustomData>(entry.CustomData);
                item.virtualCurrencyPrices = entry.VirtualCurrencyPrices;
                // A bundle's currencies replace the content from the custom data and are not
                // merged with it. With a custom content of SC 100 and a bundle of HC 20, the item
                // grants HC 20 only; without a bundle, SC 100 stays.
                if (entry.Bundle) item.content = entry.Bundle->BundledVirtualCurrencies;
                catalogItemsData_.push_back(std::move(item));
            }
            if (callbackFunction) callbackFunction(true, std::string());
        }),
        [callbackFunction](const ::PlayFab::PlayFabError& error) {
            if (callbackFunction) callbackFunction(false, error.ErrorMessage);
        });
}

ConsumeTypes PlayFabBackendStoreService::ConsumeTypeOf(const CatalogItemData& item) {
    // The order decides for an item that carries both tags: "server" wins over "playfab". An item
    // with neither is delivered locally, without any consume call.
    if (HasTag(item, "server")) return ConsumeTypes::SERVER;
    if (HasTag(item, "playfab")) return ConsumeTypes::PLAYFAB;
    return ConsumeTypes::AUTO_LOCAL;
}

// Builds what one item grants from the catalogue alone. An unknown item grants nothing. A special
// tag replaces the content: an item tagged "skillshot" with count 3 and content SC 100 gives the
// single reward skillshot 3. If both special tags are present, the premium pass is taken.
std::vector<RewardData> PlayFabBackendStoreService::CatalogRewards(const CatalogItemData* item) {
    std::vector<RewardData> rewards;
    if (!item) return rewards;
    const auto special = [&](const char* name) {
        RewardData reward;
        reward.name = name;
        reward.count = item->customData.count;
        rewards.push_back(std::move(reward));
    };
    if (HasTag(*item, BackendStoreServiceDefines::PREMIUM_PASS_KEY)) {
        special(BackendStoreServiceDefines::PREMIUM_PASS_KEY);
    } else if (HasTag(*item, BackendStoreServiceDefines::SKILLSHOT_KEY)) {
        special(BackendStoreServiceDefines::SKILLSHOT_KEY);
    } else {
        // The map is walked in key order, so content of SC 1000 and HC 50 yields HC first. The
        // order matters because FinishPurchaseWithSuccess passes only the first reward on to
        // BindToUserData.
        for (const auto& [code, amount] : item->content) {
            RewardData reward;
            reward.name = code;
            reward.count = static_cast<int>(amount);
            rewards.push_back(std::move(reward));
        }
    }
    return rewards;
}

// Converts PlayFab's item instances into the records that are stored until delivery. The consume
// way, price and count are fixed here, so a resumed delivery uses the values of the purchase,
// while the catalogue rewards are looked up again at delivery.
std::vector<PurchaseItemData> PlayFabBackendStoreService::ProcessPurchasedItems(
    const std::vector<Models::ItemInstance>& items, bool realMoneyPurchase) const {
    std::vector<PurchaseItemData> pending;
    for (const auto& instance : items) {
        const CatalogItemData* item = GetCatalogItemData(instance.ItemId);
        // An instance whose id is not in the loaded catalogue is still recorded, as a local
        // delivery, so the purchase can run to its end.
        const ConsumeTypes way = item ? ConsumeTypeOf(*item) : ConsumeTypes::AUTO_LOCAL;
        const int count = item ? item->customData.count : 1;
        const std::uint32_t* realPrice = nullptr;
        if (item) {
            const auto found = item->virtualCurrencyPrices.find(PlayFabBackendStoreDefinedStrings::REAL_CURRENCY_KEY);
            if (found != item->virtualCurrencyPrices.end()) realPrice = &found->second;
        }
        // A real-money purchase takes its price from the catalogue's "RM" entry: with RM 499 the
        // record holds currency "RM" and price 499. Otherwise the instance's own currency and
        // price are used. An instance without a currency is stored without a price and its count
        // stays 0; the empty currency later skips the local charge and the binding call.
        if (realMoneyPurchase && realPrice)
            pending.emplace_back(instance.ItemInstanceId, instance.ItemId, way,
                                 PlayFabBackendStoreDefinedStrings::REAL_CURRENCY_KEY, *realPrice, count);
        else if (instance.UnitCurrency.empty())
            pending.emplace_back(instance.ItemInstanceId, instance.ItemId, way);
        else
            pending.emplace_back(instance.ItemInstanceId, instance.ItemId, way, instance.UnitCurrency,
                                 instance.UnitPrice, count);
    }
    return pending;
}

// ---- Virtual currency ----

void PlayFabBackendStoreService::PurchaseItem(const std::string& itemId, const std::string& currency,
                                              int expectedPrice, PurchaseCallback callback) {
    // The running purchase owns the shared token, counter, rewards and callback, so a second
    // request is answered at once with failure and leaves them untouched.
    if (isPurchaseInProgress_) {
        Log::Warning("BackendStoreService Other purchase in progress");
        if (callback) callback(false, nullptr);
        return;
    }
    // The callback is kept in the object because the purchase may end in any of several later
    // callbacks; EndPurchase takes it from there. Counter and rewards are cleared so that nothing
    // from the previous purchase reaches this caller.
    purchaseCallback_ = std::move(callback);
    isPurchaseInProgress_ = true;
    itemsToConsume_ = 0;
    currentRewards_.clear();
    Models::PurchaseItemRequest request;
    request.ItemId = itemId;
    request.VirtualCurrency = currency;
    request.Price = expectedPrice;
    calls_.purchaseItem(
        std::move(request), lifetime_.Guard([this](const Models::PurchaseItemResult& result) {
            const auto items = ProcessPurchasedItems(result.Items, false);
            auto deliveries = PendingDeliveryMap();
            // A drawn token already pending is drawn again: it would overwrite a purchase not yet delivered.
            std::string token;
            do token = std::to_string(drawToken_());
            while (deliveries.contains(token));
            // A drawn token is only a key of the delivery map. It lets virtual-currency items
            // share the storage and recovery of real-money ones, which use the platform's token as
            // their key.
            currentPurchaseToken_ = token;
            deliveries[token] = items;
            // Saved before the first item is consumed. If the process stops after this point, the
            // entry is still there for ConsumeNotFinalizedPurchase to resume.
            SaveDeliveries(deliveries);
            TryConsumePurchases(token, items);
        }),
        lifetime_.Guard([this](const ::PlayFab::PlayFabError&) { EndPurchase(false, false); }));
}

// ---- Real money ----

void PlayFabBackendStoreService::PurchaseItemForRealMoney(const std::string& productId, PurchaseCallback callback) {
    Log::Info("BackendStoreService PurchaseItemForRealMoney1 " + productId);
    if (!areProductsInitialized_ || !inAppPurchasesService_) {
        ResetPurchase();
        purchaseCallback_ = {};
        if (callback) callback(false, nullptr);
        return;
    }
    // Answered directly and not through EndPurchase, which would end the purchase that is running
    // and answer its caller.
    if (isPurchaseInProgress_) {
        if (callback) callback(false, nullptr);
        return;
    }
    purchaseCallback_ = std::move(callback);
    isPurchaseInProgress_ = true;
    itemsToConsume_ = 0;
    currentRewards_.clear();
    // Set before the platform is asked, because OnPurchaseUpdated recognizes the answer by this
    // id. The rest of the purchase continues in that event handler.
    awaitedProductId_ = productId;
    inAppPurchasesService_->Purchase(productId);
}

void PlayFabBackendStoreService::OnPurchaseUpdated(const PurchasePtr& purchase) {
    if (!purchase) return;
    // The platform also reports the purchases it restores: the answer to the purchase this module
    // asked for goes on as that purchase; another paid one is taken up on its own.
    const auto product = purchase->Product();
    // An update without a product also counts as the answer while one is expected, since there is
    // no id that could rule it out.
    const bool awaited = isPurchaseInProgress_ && !awaitedProductId_.empty() &&
                         (!product || product->Id() == awaitedProductId_);
    switch (purchase->State()) {
        // A pending payment changes no state: the purchase stays in progress and the product stays
        // awaited, so a later success or failure for it is still taken as the answer.
        case PurchaseState::Pending:
            if (awaited) Log::Warning("BackendStoreService purchase Pending");
            return;
        case PurchaseState::Failed:
            if (!awaited) return;
            Log::Error("BackendStoreService OnPurchase Failed FailureReason: " +
                       Reflection::EnumMemberName(purchase->FailureReason()));
            awaitedProductId_.clear();
            EndPurchase(false, false);
            return;
        case PurchaseState::Succeeded:
            // A purchase the platform has already finalized is not granted from here. A delivery
            // still open for it is resumed from the stored map instead.
            if (purchase->Finalized()) return;
            if (awaited) {
                // Cleared before the grant starts, so a repeated update for the same purchase no
                // longer counts as the awaited one. It goes to OnUnaskedSuccess, which drops it
                // because the token is already known.
                awaitedProductId_.clear();
                OnPlatformSuccess(purchase);
                return;
            }
            OnUnaskedSuccess(purchase);
            return;
        default:
            return;
    }
}

void PlayFabBackendStoreService::OnUnaskedSuccess(const PurchasePtr& purchase) {
    // A paid purchase this run did not ask for: a payment that settled after its run ended, or
    // one whose token was lost with the process before it was kept. One the lists hold already,
    // or the one being worked on, goes its way through them; any other is granted like a
    // purchase of this run (the title grants a token once), or kept for the next recovery while
    // another purchase runs.
    const std::string& token = purchase->Token();
    // Without a token the purchase could not be stored or found again. The comparison with the
    // current token also covers a restore during recovery, when the platform may report the very
    // purchase being recovered.
    if (token.empty() || token == currentPurchaseToken_ || PendingDeliveryMap().contains(token)) return;
    auto tokens = PendingPurchaseTokens();
    if (std::find(tokens.begin(), tokens.end(), token) != tokens.end()) return;
    if (isPurchaseInProgress_) {
        tokens.push_back(token);
        SavePendingPurchases(tokens);
        Log::Info("BackendStoreService a paid purchase waits for the next recovery, token " + token);
        return;
    }
    // Nobody asked for this purchase in this run, so an empty callback is set and EndPurchase
    // answers no one. The rest of the state is prepared as for a requested purchase.
    purchaseCallback_ = {};
    isPurchaseInProgress_ = true;
    itemsToConsume_ = 0;
    currentRewards_.clear();
    OnPlatformSuccess(purchase);
}

void PlayFabBackendStoreService::OnPlatformSuccess(const PurchasePtr& purchase) {
    auto tokens = PendingPurchaseTokens();
    // The token is recorded before anything that can fail, and only once, so a purchase that is
    // reported twice does not get two entries. From here until the grant is stored, this list is
    // the record of the payment.
    if (std::find(tokens.begin(), tokens.end(), purchase->Token()) == tokens.end()) tokens.push_back(purchase->Token());
    SavePendingPurchases(tokens);
    Log::Info("BackendStoreService OnPurchaseSuccess");
    if (!Backend() || !Backend()->IsReady()) {
        // The token waits in the pending-purchase list for the start-up recovery; the caller is
        // told now rather than never.
        EndPurchase(false, false);
        return;
    }
    currentPurchaseToken_ = purchase->Token();
    // The counter belongs to one purchase; left over from an earlier one, it would use up the
    // finalization attempts of this one.
    currentPurchaseFinalizationTries_ = 0;
    GrantRealMoneyPurchase(purchase);
}

// Has the title validate the platform receipt and, on success, moves the token from the pending
// list into the delivery map together with the granted items. Both a fresh purchase and a recovery
// come through here, and the caller must have set currentPurchaseToken_ already.
void PlayFabBackendStoreService::GrantRealMoneyPurchase(const PurchasePtr& purchase) {
    // The validation request needs the original JSON and its signature, which the code reads
    // through the Android purchase interface. Another kind of purchase, or one without a product,
    // ends here as failed, and its token is left in the pending list.
    const auto* receipt = dynamic_cast<const InAppPurchases::Android::IAndroidPurchase*>(purchase.get());
    const auto product = purchase->Product();
    if (!receipt || !product) {
        Log::Error("BackendStoreService the purchase carries no receipt to grant, token " + purchase->Token());
        EndPurchase(false, false);
        return;
    }
    Models::ValidateGooglePlayPurchaseRequest request;
    request.ReceiptJson = receipt->OriginalJson();
    request.Signature = receipt->Signature();
    // PlayFab is given the product's StoreId(), whereas OnPurchaseUpdated matches on Id(). The two
    // are separate values of the product and must not be swapped.
    request.ProductId = product->StoreId();
    request.PurchaseToken = purchase->Token();
    const std::string token = purchase->Token();
    receiptSent_.Invoke(purchase);
    calls_.validateGooglePlayPurchase(
        std::move(request),
        lifetime_.Guard([this, token, purchase](const Models::ValidateGooglePlayPurchaseResult& result) {
            receiptAnswered_.Invoke(purchase, &result, std::string());
            auto tokens = PendingPurchaseTokens();
            if (!result.Success) {
                // A receipt the title refuses stays refused: it is not asked about again.
                Log::Error("BackendStoreService the title refused the purchase of " + purchase->Product()->Id() +
                           ", token " + token + ": " + result.Reason);
                std::erase(tokens, token);
                SavePendingPurchases(tokens);
                EndPurchase(false, false);
                return;
            }
            const auto items = ProcessPurchasedItems(result.Items, true);
            std::erase(tokens, token);
            auto deliveries = PendingDeliveryMap();
            deliveries[token] = items;
            // The shortened token list is only set here, and SaveDeliveries then saves it together
            // with the new map entry. Keep these two lines together: a save between them would
            // store a state in which the token is in neither list.
            if (purchasedItemsToken_) purchasedItemsToken_->SetValue(tokens);
            SaveDeliveries(deliveries);
            const auto platform = inAppPurchasesService_ ? inAppPurchasesService_->GetPurchase(token) : nullptr;
            // A purchase the platform finalized before (found again by a restore) is delivered at once.
            if (platform && platform->Finalized())
                TryConsumePurchases(token, items);
            else
                TryFinalizePurchase(token);
        }),
        lifetime_.Guard([this, purchase](const ::PlayFab::PlayFabError& error) {
            receiptAnswered_.Invoke(purchase, nullptr, error.ErrorMessage);
            // The token stays in the pending-purchase list: the next start asks again.
            Log::Error(FailureLine("BackendStoreService ValidateGooglePlayPurchase errorCallback", error));
            EndPurchase(false, false);
        }));
}

// Asks the platform to finalize the purchase and returns; the answer arrives through
// OnFinalizationSucceeded or OnFinalizationFailed. The items are already in the delivery map at
// this point and are consumed only after the success event.
void PlayFabBackendStoreService::TryFinalizePurchase(const std::string& token) {
    Log::Info("BackendStoreService TryFinalizePurchase}");
    const auto purchase = inAppPurchasesService_ ? inAppPurchasesService_->GetPurchase(token) : nullptr;
    if (!purchase) {
        Log::Error("BackendStoreService Trying to finalize EMPTY PURCHASE");
        // The items stay in the map for the next start; the caller is not left waiting.
        EndPurchase(false, false);
        return;
    }
    // Counted before the call, so the failure handler already sees this attempt in the counter
    // even if the platform answers at once.
    ++currentPurchaseFinalizationTries_;
    inAppPurchasesService_->Finalize(purchase);
}

void PlayFabBackendStoreService::OnFinalizationFailed(const std::string& message) {
    Log::ErrorFormat("BackendStoreService try no: {0} end with errorCallback {1}", currentPurchaseFinalizationTries_,
                     message);
    if (!isPurchaseInProgress_) return;
    // The event carries only a message, so the failure is taken to belong to the current token.
    // With a MaxAttempts of 3, for example, the first and second failures would try again and the
    // third would end the purchase.
    if (currentPurchaseFinalizationTries_ < MaxAttempts) {
        TryFinalizePurchase(currentPurchaseToken_);
        return;
    }
    // The purchase was paid and granted: its items stay in the map, and the next start's
    // recovery finalizes and delivers them.
    SaveImmediately();
    EndPurchase(false, false);
}

void PlayFabBackendStoreService::OnFinalizationSucceeded(const PurchasePtr& purchase) {
    Log::Info("BackendStoreService OnPurchaseFinalizationSuccess");
    // A finalization of some other purchase, or one that arrives after this purchase ended, must
    // not start a delivery here. Only the current token goes on.
    if (!purchase || !isPurchaseInProgress_ || purchase->Token() != currentPurchaseToken_) return;
    // The local copy has to outlive the call below: the items are passed by reference while the
    // delivery rewrites the stored map.
    const auto deliveries = PendingDeliveryMap();
    if (const auto found = deliveries.find(purchase->Token()); found != deliveries.end())
        TryConsumePurchases(purchase->Token(), found->second);
}

// ---- Delivery ----

void PlayFabBackendStoreService::DeliverStored(const std::string& token) {
    // Resumes the delivery of a stored entry that needs no further finalization. As above, the
    // copy keeps the items alive during the call, and a token without an entry ends the purchase
    // as failed.
    const auto deliveries = PendingDeliveryMap();
    const auto found = deliveries.find(token);
    if (found == deliveries.end()) {
        EndPurchase(false, false);
        return;
    }
    TryConsumePurchases(token, found->second);
}

void PlayFabBackendStoreService::TryConsumePurchases(const std::string& token,
                                                     const std::vector<PurchaseItemData>& items) {
    Log::Info("BackendStoreService TryConsumePurchases");
    // The consume answers arrive later and read the token from this member, so it must be set
    // before any item is started.
    currentPurchaseToken_ = token;
    std::vector<PurchaseItemData> local;
    std::vector<PurchaseItemData> playFab;
    std::vector<PurchaseItemData> server;
    // Items are sorted by route first, so that the total is known before the first one is started.
    // A consume type other than PLAYFAB or SERVER falls under the local route.
    for (const auto& item : items) {
        switch (item.consumeType) {
            case ConsumeTypes::PLAYFAB:
                playFab.push_back(item);
                break;
            case ConsumeTypes::SERVER:
                server.push_back(item);
                break;
            default:
                local.push_back(item);
                break;
        }
    }
    // Each item must lower this counter once, and the one that brings it to 0 ends the purchase.
    // With two local items and one server item it starts at 3, falls to 1 during the local loop
    // and reaches 0 with the server's answer. Counting inside the loops would end the purchase
    // after the first local item.
    itemsToConsume_ = static_cast<int>(local.size() + playFab.size() + server.size());
    // An entry without items has nothing left to deliver.
    if (itemsToConsume_ == 0) {
        auto deliveries = PendingDeliveryMap();
        deliveries.erase(token);
        SaveDeliveries(deliveries);
        EndPurchase(true, true);
        return;
    }
    for (const auto& item : local) {
        Log::Info("BackendStoreService TryConsumePurchases FINISH");
        FinishPurchaseWithSuccess(token, item.itemInstanceID, {});
    }
    for (const auto& item : playFab) {
        Log::Info("BackendStoreService TryConsumePurchases PF");
        ConsumeViaPlayFab(item, 1);
    }
    for (const auto& item : server) {
        Log::Info("BackendStoreService TryConsumePurchases SRV");
        ConsumeViaServer(item, 1);
    }
}

// Counts an item whose attempts are used up, without delivering it and without changing the stored
// map. If it was the last one outstanding, the caller gets a failure along with the rewards
// gathered so far; otherwise the purchase waits for the remaining answers.
void PlayFabBackendStoreService::GiveUpItem(const char* finalLine) {
    --itemsToConsume_;
    if (itemsToConsume_ <= 0) EndPurchase(false, true);
    Log::Error(finalLine);
}

// Consumes one unit of the instance through PlayFab. The attempt number starts at 1 and travels
// with each retry, and the item is captured by value because the list it came from may be gone
// when the answer arrives.
void PlayFabBackendStoreService::ConsumeViaPlayFab(const PurchaseItemData& item, int attempt) {
    Models::ConsumeItemRequest request;
    request.ItemInstanceId = item.itemInstanceID;
    request.ConsumeCount = 1;
    calls_.consumeItem(
        std::move(request), lifetime_.Guard([this](const Models::ConsumeItemResult& result) {
            // An answer that comes after the purchase has ended is ignored, since the token and
            // counter no longer belong to it.
            if (isPurchaseInProgress_) FinishPurchaseWithSuccess(currentPurchaseToken_, result.ItemInstanceId, {});
        }),
        lifetime_.Guard([this, item, attempt](const ::PlayFab::PlayFabError& error) {
            Log::Error(FailureLine("BackendStoreService Consume Via Pf errorCallback", error));
            // A retry leaves itemsToConsume_ alone, so an item counts once no matter how many
            // attempts it takes.
            if (attempt < MaxAttempts) {
                ConsumeViaPlayFab(item, attempt + 1);
                return;
            }
            if (isPurchaseInProgress_) GiveUpItem("BackendStoreService Consume Via PF FATAL ERROR SHOW POPUP");
        }));
}

void PlayFabBackendStoreService::ConsumeViaServer(const PurchaseItemData& item, int attempt) {
    // The parameters come from the stored record and not from the catalogue, so a resumed delivery
    // sends what was recorded at purchase time. An item recorded without a price sends an empty
    // currency, amount 0 and count 0.
    CloudFunctionParameters ownKeys;
    ownKeys.Add("itemInstanceId", item.itemInstanceID)
        .Add("currencyKey", item.unitCurrency)
        .Add("currencyAmount", item.unitPrice)
        .Add("itemName", item.itemID)
        .Add("count", item.count);
    CloudFunctionOptions options;
    options.send = sendFunction_;
    CloudFunctions::ExecuteFunction(
        ConsumeViaServerFunction, ownKeys,
        lifetime_.Guard([this, item](const std::string& functionResult) {
            if (!isPurchaseInProgress_) return;
            std::shared_ptr<ConsumeViaServerResponse> response;
            // A function that ran and reported failure is final for this item and is counted
            // without another attempt. Only a call that fails on the way, handled in the error
            // callback below, is repeated.
            if (FunctionEnvelope::ProcessFunctionFailResponse<ConsumeViaServerResponse>(functionResult, true, {},
                                                                                       response)) {
                --itemsToConsume_;
                if (itemsToConsume_ > 0) return;
                EndPurchase(false, true);
                Log::Error(
                    "BackendStoreService Consume via PF FATAL ERROR SHOW POPUP ProcessFunctionFailResponse: ");
                return;
            }
            std::vector<RewardData> serverRewards;
            if (response) serverRewards = response->Rewards;
            // The server's rewards are added to the caller's list here, because
            // FinishPurchaseWithSuccess appends only the catalogue's. It receives the server
            // rewards separately, for the broadcast; adding them there too would list them twice.
            currentRewards_.insert(currentRewards_.end(), serverRewards.begin(), serverRewards.end());
            FinishPurchaseWithSuccess(currentPurchaseToken_, item.itemInstanceID, serverRewards);
            // Applied after the item is finished. If it was the last item, the purchase callback
            // may already have run by now and must not count on the new user data being in place.
            if (response && response->UserData && Backend()) Backend()->UpdateLocalUserData(*response->UserData);
        }),
        lifetime_.Guard([this, item, attempt](const ::PlayFab::PlayFabError& error) {
            Log::Error(FailureLine("BackendStoreService ConsumeV ia PF errorCallback", error));
            if (attempt < MaxAttempts) {
                ConsumeViaServer(item, attempt + 1);
                return;
            }
            if (isPurchaseInProgress_) GiveUpItem("BackendStoreService Consume Via PF FATAL ERROR SHOW POPUP");
        }),
        options);
}

// Delivers one item: charges its price locally, gathers and broadcasts its rewards, and removes it
// from the stored entry. All three consume routes end here, and the call that brings the counter
// to 0 also closes the purchase with success.
void PlayFabBackendStoreService::FinishPurchaseWithSuccess(const std::string& token, const std::string& itemInstanceId,
                                                           const std::vector<RewardData>& serverRewards) {
    Log::Info("BackendStoreService FinishPurchaseWithSuccess");
    // Looked up at the start, while currentPurchaseToken_ is still set, and used for the event
    // near the end. A drawn virtual-currency token names no platform purchase, so no real-money
    // event is raised for it.
    const auto platformPurchase =
        inAppPurchasesService_ && !currentPurchaseToken_.empty() ? inAppPurchasesService_->GetPurchase(currentPurchaseToken_)
                                                                 : nullptr;
    --itemsToConsume_;
    auto deliveries = PendingDeliveryMap();
    const auto entry = deliveries.find(token);
    if (entry == deliveries.end()) return;
    auto& items = entry->second;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const PurchaseItemData& item) { return item.itemInstanceID == itemInstanceId; });
    // An answer naming no pending item delivers nothing, but it still counts: the purchase ends.
    if (found != items.end()) {
        const PurchaseItemData item = *found;
        // The price is widened to a signed 64-bit value before it is negated. Negating the
        // unsigned value would wrap: 100 would become 4294967196 and add to the balance where it
        // should subtract.
        if (currency_ && !item.unitCurrency.empty())
            currency_->AddCurrencyToLocalState(item.unitCurrency, -static_cast<std::int64_t>(item.unitPrice), item.itemID);
        const auto catalogRewards = CatalogRewards(GetCatalogItemData(item.itemID));
        currentRewards_.insert(currentRewards_.end(), catalogRewards.begin(), catalogRewards.end());
        // Server and catalogue rewards are handed to the backend in one call, server rewards
        // first. The caller's list is built separately in currentRewards_ and also spans the other
        // items of the purchase.
        std::vector<RewardData> broadcast = serverRewards;
        broadcast.insert(broadcast.end(), catalogRewards.begin(), catalogRewards.end());
        if (Backend()) Backend()->HandleRewards(broadcast, RewardSource);
        // Server-consumed items are left out here, because ConsumeViaServer has already sent their
        // currency and price to its own cloud function.
        if ((item.consumeType == ConsumeTypes::AUTO_LOCAL || item.consumeType == ConsumeTypes::PLAYFAB) &&
            !item.unitCurrency.empty())
            BindToUserData(item.unitCurrency, item.unitPrice, catalogRewards.empty() ? nullptr : &catalogRewards.front());
        items.erase(found);
        // Remembers that this recovery changed the local wallet; EndPurchase then reloads it
        // before the caller is answered.
        if (isRecovery_) recoveryDelivered_ = true;
    }
    const bool last = itemsToConsume_ <= 0;
    // While other items are open the entry stays with only those left, and saving after each item
    // lets a restart resume with them. The last item removes the whole entry.
    if (last) deliveries.erase(token);
    SaveDeliveries(deliveries);
    // Raised after the save and before EndPurchase, so listeners run while the purchase still
    // counts as in progress. A purchase with several items raises it once for each delivered item.
    if (platformPurchase) realMoneyPurchase_.Invoke(platformPurchase);
    if (last) EndPurchase(true, true);
}

void PlayFabBackendStoreService::BindToUserData(const std::string& currencyKey, std::uint32_t currencyAmount,
                                                const RewardData* purchasedItem) {
    // Free items and currencies other than the three known codes are not reported. The call is
    // informational for the purchase: its result is only logged, is not retried, and the purchase
    // does not wait for it.
    if (currencyAmount == 0) return;
    if (currencyKey != PlayFabBackendStoreDefinedStrings::HARD_CURRENCY_KEY &&
        currencyKey != PlayFabBackendStoreDefinedStrings::SOFT_CURRENCY_KEY &&
        currencyKey != PlayFabBackendStoreDefinedStrings::REAL_CURRENCY_KEY)
        return;
    CloudFunctionParameters ownKeys;
    // An item whose catalogue yields no reward names none, with count 0.
    ownKeys.Add("currency", currencyKey)
        .Add("amount", static_cast<std::int64_t>(currencyAmount))
        .Add("rewardName", purchasedItem ? purchasedItem->name : std::string())
        .Add("rewardCount", purchasedItem ? purchasedItem->count : 0);
    CloudFunctionOptions options;
    options.send = sendFunction_;
    CloudFunctions::ExecuteFunction(
        BindFunction, ownKeys,
        [](const std::string&) { Log::Info("BackendStoreService PF ExternalCurrencyBindToUserData Success"); },
        [](const ::PlayFab::PlayFabError& error) {
            Log::Error(FailureLine("BackendStoreService PlayFabExternalCurrencyBindToUserData errorCallback", error));
        },
        options);
}

// ---- Purchase state ----

void PlayFabBackendStoreService::ResetPurchase() {
    // Clears only the token and the busy flag. Callback, rewards and recovery flags are left for
    // EndPurchase, which still needs them after this call.
    currentPurchaseToken_.clear();
    isPurchaseInProgress_ = false;
}

void PlayFabBackendStoreService::EndPurchase(bool success, bool withRewards) {
    // The state is released before the caller is answered, so the callback may start the next
    // purchase right away without being turned away as busy.
    ResetPurchase();
    awaitedProductId_.clear();
    // Taken out of the member first, so a new purchase started from the callback can store its own
    // without being overwritten. The explicit clearing is needed because a moved-from
    // std::function has no guaranteed content.
    auto callback = std::move(purchaseCallback_);
    purchaseCallback_ = {};
    // Read before the flags are cleared below. The wallet is reloaded only after a recovery that
    // delivered at least one item; a normal purchase or a recovery that delivered nothing answers
    // directly.
    const bool reload = isRecovery_ && recoveryDelivered_;
    isRecovery_ = false;
    awaitingRestore_ = false;
    recoveryDelivered_ = false;
    // The rewards are copied into the answer. It may run only after the wallet request returns,
    // and by then a new purchase could have cleared currentRewards_.
    auto answer = [callback = std::move(callback), success, withRewards, rewards = currentRewards_] {
        if (callback) callback(success, withRewards ? &rewards : nullptr);
    };
    if (reload)
        ReloadWallet(std::move(answer));
    else
        answer();
}

void PlayFabBackendStoreService::ReloadWallet(std::function<void()> then) {
    // The login's wallet already held what the title granted before the crash, and the delivery
    // added it once more locally: PlayFab's wallet replaces the local one.
    if (!currency_) {
        then();
        return;
    }
    calls_.getUserInventory(
        Models::GetUserInventoryRequest{},
        lifetime_.Guard([this, then](const Models::GetUserInventoryResult& result) {
            // Starts from the local wallet and overwrites the codes PlayFab returns; codes missing
            // from the answer keep their local entry. If the login showed SC 500 including a grant
            // of 100, the delivery made it 600 locally, and PlayFab's 500 puts it right.
            auto wallet = currency_->VirtualCurrencies().value_or(ICurrencyService::Wallet());
            for (const auto& [code, amount] : result.VirtualCurrency) {
                auto& entry = wallet[code];
                entry.name = code;
                entry.amount = amount;
            }
            currency_->SetVirtualCurrencies(std::move(wallet));
            then();
        }),
        [then](const ::PlayFab::PlayFabError& error) {
            Log::Error(FailureLine("BackendStoreService GetUserInventory errorCallback", error));
            // The items are delivered even when the wallet cannot be read, so the caller still
            // gets the recovery's result.
            then();
        });
}

// ---- Start-up recovery ----

void PlayFabBackendStoreService::StartRecovery(PurchaseCallback callback, std::string token) {
    // Sets the same state as a new purchase, plus the recovery mark. The token is known from the
    // start here, so later steps and restore answers can be matched with it. Callers must have
    // checked that no purchase is running.
    purchaseCallback_ = std::move(callback);
    isPurchaseInProgress_ = true;
    isRecovery_ = true;
    recoveryDelivered_ = false;
    itemsToConsume_ = 0;
    currentRewards_.clear();
    currentPurchaseFinalizationTries_ = 0;
    currentPurchaseToken_ = std::move(token);
}

void PlayFabBackendStoreService::ConsumePendingPurchase(PurchaseCallback callback) {
    const auto tokens = PendingPurchaseTokens();
    // A recovery asked for while a purchase runs would take over its state.
    if (!isInitialized_ || tokens.empty() || isPurchaseInProgress_) {
        if (callback) callback(false, nullptr);
        return;
    }
    // One call handles one token, the one that has waited longest, since new tokens are appended
    // at the end. The caller has to ask again for the remaining ones.
    StartRecovery(std::move(callback), tokens.front());
    if (const auto purchase = inAppPurchasesService_->GetPurchase(currentPurchaseToken_)) {
        Log::Info("BackendStoreService ConsumePendingPurchase");
        GrantRealMoneyPurchase(purchase);
        return;
    }
    Log::Error("BackendStoreService ConsumePendingPurchase, service do not contain purchase with THIS token, TRYING "
               "TO RESTORE");
    // Set before the restore is requested, because both restore handlers ignore an answer while
    // this flag is false.
    awaitingRestore_ = true;
    inAppPurchasesService_->RestorePurchases(false);
}

void PlayFabBackendStoreService::ConsumeNotFinalizedPurchase(PurchaseCallback callback) {
    const auto deliveries = PendingDeliveryMap();
    if (deliveries.empty() || isPurchaseInProgress_) {
        if (callback) callback(false, nullptr);
        return;
    }
    // Takes the first key of the map. Unlike the pending-token recovery, this one does not wait
    // for the product initialization, since a virtual-currency entry can be delivered without the
    // platform.
    StartRecovery(std::move(callback), deliveries.begin()->first);
    const auto purchase =
        inAppPurchasesService_ ? inAppPurchasesService_->GetPurchase(currentPurchaseToken_) : nullptr;
    Log::InfoFormat("BackendStoreService ConsumeNotFinalizedPurchase, where purchase is fill?: {0}",
                    purchase != nullptr);
    // A token unknown to the platform is treated as one that needs no finalization, as with drawn
    // tokens, and its items are delivered straight away. Only a purchase known to be unfinalized
    // goes through a restore first.
    if (!purchase || purchase->Finalized()) {
        Log::Info("BackendStoreService Purchase finalized or not RM");
        DeliverStored(currentPurchaseToken_);
        return;
    }
    Log::Info("BackendStoreService Purchase not finalized, trying to restore");
    awaitingRestore_ = true;
    inAppPurchasesService_->RestorePurchases(false);
}

void PlayFabBackendStoreService::OnRestoreSucceeded() {
    // A restore someone else asked for is not the recovery's, nor a second answer after the
    // recovery took its own: either would grant or finalize the purchase a second time.
    if (!isPurchaseInProgress_ || !isRecovery_ || !awaitingRestore_) return;
    awaitingRestore_ = false;
    // Copied because EndPurchase clears the member, and TryConsumePurchases assigns to it, while
    // the token is still in use.
    const std::string token = currentPurchaseToken_;
    const auto purchase = inAppPurchasesService_->GetPurchase(token);
    auto tokens = PendingPurchaseTokens();
    const bool pendingGrant = std::find(tokens.begin(), tokens.end(), token) != tokens.end();
    if (!purchase) {
        if (pendingGrant) {
            // A pending token that even the restore did not bring back is given up, so it does not
            // block the tokens behind it at every start. An entry in the delivery map is not
            // removed here.
            std::erase(tokens, token);
            SavePendingPurchases(tokens);
        }
        Log::Info("BackendStoreService can not be restored, invalid purchase TOKEN");
        // Ended as a failed restore ends it.
        Log::Info("BackendStoreService OnRestorePurchasesFailed");
        EndPurchase(false, false);
        return;
    }
    Log::InfoFormat("BackendStoreService OnRestorePurchasesSucceeded is finalized: {0}", purchase->Finalized());
    const auto deliveries = PendingDeliveryMap();
    if (!deliveries.contains(token)) {
        // Paid but not granted yet: the grant, then the finalization and the delivery.
        if (pendingGrant) {
            GrantRealMoneyPurchase(purchase);
            return;
        }
        // The token is in neither list, so there is nothing left to grant or deliver, and the
        // recovery ends as failed.
        EndPurchase(false, false);
        return;
    }
    // The items are granted and stored, so only the platform side decides: a finalized purchase is
    // delivered now, any other is finalized first and delivered by OnFinalizationSucceeded.
    if (purchase->Finalized())
        DeliverStored(token);
    else
        TryFinalizePurchase(token);
}

void PlayFabBackendStoreService::OnRestoreFailed() {
    if (!isPurchaseInProgress_ || !isRecovery_ || !awaitingRestore_) return;
    // Both stored lists are left as they are, so the same token can be tried again by a later
    // recovery.
    awaitingRestore_ = false;
    Log::Info("BackendStoreService OnRestorePurchasesFailed");
    EndPurchase(false, false);
}

}  // namespace Halvoran::GameBackend
