#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/store/BackendStoreRecords.h"
#include "backend/store/IBackendStoreService.h"
#include "base/LifetimeGuard.h"
#include "framework/properties/SmartProperty.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "services/purchases/IInAppPurchasesService.h"

namespace Halvoran::GameBackend {

// The store module over PlayFab's catalogue, purchase and consume calls, the title's
// "ConsumeViaServer" and the platform's in-app purchases. What was bought is written to the
// pending-delivery map, saved at once, before anything is consumed; a real-money purchase's token
// is kept in the pending-purchase list from the platform's success until the title granted it.
// Both lists survive a crash and the start-up recovery resumes from them. A real-money purchase is
// granted by the title's receipt check (ValidateGooglePlayPurchase), which answers the granted item
// instances, the same ones when asked again for the token.
class PlayFabBackendStoreService : public BackendFeatureModule, public IBackendStoreService {
public:
    static constexpr const char* PendingPurchasesPropertyKey = "PlayFabBackendStoreService-pit";
    static constexpr const char* PendingDeliveriesPropertyKey = "PlayFabBackendStoreService-fpp";
    static constexpr const char* ConsumeViaServerFunction = "ConsumeViaServer";
    static constexpr const char* BindFunction = "ExternalCurrencyBindToUserData";
    static constexpr const char* RewardSource = "store";
    // Finalization attempts, and consumption attempts of one item, in all.
    static constexpr int MaxAttempts = 3;

    using PendingDeliveries = std::map<std::string, std::vector<PurchaseItemData>>;

    // PlayFab's client calls the module makes; an empty one is PlayFabClientAPI's.
    struct PlayFabCalls {
        std::function<void(::PlayFab::ClientModels::GetCatalogItemsRequest,
                           ::PlayFab::ResultCallback<::PlayFab::ClientModels::GetCatalogItemsResult>,
                           ::PlayFab::ErrorCallback)>
            getCatalogItems;
        std::function<void(::PlayFab::ClientModels::PurchaseItemRequest,
                           ::PlayFab::ResultCallback<::PlayFab::ClientModels::PurchaseItemResult>,
                           ::PlayFab::ErrorCallback)>
            purchaseItem;
        std::function<void(::PlayFab::ClientModels::ConsumeItemRequest,
                           ::PlayFab::ResultCallback<::PlayFab::ClientModels::ConsumeItemResult>,
                           ::PlayFab::ErrorCallback)>
            consumeItem;
        std::function<void(
            ::PlayFab::ClientModels::ValidateGooglePlayPurchaseRequest,
            ::PlayFab::ResultCallback<::PlayFab::ClientModels::ValidateGooglePlayPurchaseResult>,
            ::PlayFab::ErrorCallback)>
            validateGooglePlayPurchase;
        std::function<void(::PlayFab::ClientModels::GetUserInventoryRequest,
                           ::PlayFab::ResultCallback<::PlayFab::ClientModels::GetUserInventoryResult>,
                           ::PlayFab::ErrorCallback)>
            getUserInventory;
    };

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: nothing is sold for real money and IsInitialized stays false.
        std::shared_ptr<InAppPurchases::IInAppPurchasesService> inAppPurchases{};
        // None: the local wallet is left to the next login.
        std::shared_ptr<ICurrencyService> currencyService{};
        PlayFabCalls calls{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
        // Draws a virtual-currency purchase's token, 0 to 2147483646; empty: the module's own draw.
        std::function<std::uint32_t()> drawToken{};
    };

    explicit PlayFabBackendStoreService(Environment environment);
    PlayFabBackendStoreService(const PlayFabBackendStoreService&) = delete;
    PlayFabBackendStoreService& operator=(const PlayFabBackendStoreService&) = delete;

    // The platform products were received or their query failed (the core service's own
    // IsInitialized is its start).
    bool IsStoreInitialized() const { return isInitialized_; }
    bool AreProductsInitialized() const override { return areProductsInitialized_; }
    Event<>& ProductsInitialized() override { return productsInitialized_; }
    Event<const std::shared_ptr<InAppPurchases::IPurchase>&>& RealMoneyPurchase() override { return realMoneyPurchase_; }
    const std::vector<CatalogItemData>& CatalogItemsData() const override { return catalogItemsData_; }
    const CatalogItemData* GetCatalogItemData(const std::string& itemId) const override;
    void PurchaseItem(const std::string& itemId, const std::string& currency, int expectedPrice,
                      PurchaseCallback callback) override;
    void PurchaseItemForRealMoney(const std::string& productId, PurchaseCallback callback) override;
    std::shared_ptr<InAppPurchases::IProduct> GetProductInfo(const std::string& productId) const override;
    void GetStoreCatalog(FailCallback callbackFunction) override;
    bool HasPendingPurchases() const override;
    void ConsumePendingPurchase(PurchaseCallback callback) override;
    bool HasNotFinalizedPurchases() const override;
    void ConsumeNotFinalizedPurchase(PurchaseCallback callback) override;

    // A purchase or a recovery is running.
    bool IsPurchaseInProgress() const { return isPurchaseInProgress_; }
    // A real-money purchase's receipt went to the title for its grant.
    Event<const std::shared_ptr<InAppPurchases::IPurchase>&>& ReceiptSent() { return receiptSent_; }
    // The title's answer to it (granted or refused), or null with the error's text when the title
    // was not reached.
    Event<const std::shared_ptr<InAppPurchases::IPurchase>&, const ::PlayFab::ClientModels::ValidateGooglePlayPurchaseResult*,
          const std::string&>&
    ReceiptAnswered() {
        return receiptAnswered_;
    }
    // The stored lists as they are now.
    std::vector<std::string> PendingPurchaseTokens() const;
    PendingDeliveries PendingDeliveryMap() const;

    // The catalogue item's rewards: "premiumPass" or "skillshot" with its unit count, else its content.
    static std::vector<RewardData> CatalogRewards(const CatalogItemData* item);
    // The consume way the tags give.
    static ConsumeTypes ConsumeTypeOf(const CatalogItemData& item);
    // Every function the module calls, for the check that the title serves them all.
    static std::vector<std::string> FunctionNames();

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;
    void OnDeinitializeModule() override;

private:
    using PurchasePtr = std::shared_ptr<InAppPurchases::IPurchase>;

    std::vector<PurchaseItemData> ProcessPurchasedItems(const std::vector<::PlayFab::ClientModels::ItemInstance>& items,
                                                        bool realMoneyPurchase) const;
    void OnPurchaseUpdated(const PurchasePtr& purchase);
    void OnUnaskedSuccess(const PurchasePtr& purchase);
    void OnPlatformSuccess(const PurchasePtr& purchase);
    // The title's receipt check grants the purchase's items; then they are stored and finalized.
    void GrantRealMoneyPurchase(const PurchasePtr& purchase);
    void TryFinalizePurchase(const std::string& token);
    void OnFinalizationFailed(const std::string& message);
    void OnFinalizationSucceeded(const PurchasePtr& purchase);
    void OnRestoreSucceeded();
    void OnRestoreFailed();
    // The token's items from the map; a token without an entry ends the purchase with (false, null).
    void DeliverStored(const std::string& token);
    void TryConsumePurchases(const std::string& token, const std::vector<PurchaseItemData>& items);
    void ConsumeViaPlayFab(const PurchaseItemData& item, int attempt);
    void ConsumeViaServer(const PurchaseItemData& item, int attempt);
    // The third failed attempt of an item: it stays in the map for the next start.
    void GiveUpItem(const char* finalLine);
    void FinishPurchaseWithSuccess(const std::string& token, const std::string& itemInstanceId,
                                   const std::vector<RewardData>& serverRewards);
    void BindToUserData(const std::string& currencyKey, std::uint32_t currencyAmount, const RewardData* purchasedItem);
    void ResetPurchase();
    // Ends the running purchase: reset, then the callback once, with the rewards gathered so far when
    // withRewards. A recovery that delivered anything first reloads the wallet from PlayFab.
    void EndPurchase(bool success, bool withRewards);
    void ReloadWallet(std::function<void()> then);
    void StartRecovery(PurchaseCallback callback, std::string token);

    void SaveDeliveries(const PendingDeliveries& deliveries);
    void SavePendingPurchases(const std::vector<std::string>& tokens);
    void SaveImmediately();

    std::shared_ptr<InAppPurchases::IInAppPurchasesService> inAppPurchasesService_;
    std::shared_ptr<ICurrencyService> currency_;
    PlayFabCalls calls_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::function<std::uint32_t()> drawToken_;

    bool isInitialized_ = false;
    bool areProductsInitialized_ = false;
    std::vector<CatalogItemData> catalogItemsData_;
    Event<> productsInitialized_;
    Event<const PurchasePtr&> realMoneyPurchase_;
    Event<const PurchasePtr&> receiptSent_;
    Event<const PurchasePtr&, const ::PlayFab::ClientModels::ValidateGooglePlayPurchaseResult*, const std::string&>
        receiptAnswered_;
    bool isPurchaseInProgress_ = false;
    PurchaseCallback purchaseCallback_;
    std::shared_ptr<SmartProperty<std::vector<std::string>>> purchasedItemsToken_;
    std::shared_ptr<SmartProperty<PendingDeliveries>> finalizePendingPurchases_;
    std::string currentPurchaseToken_;
    int currentPurchaseFinalizationTries_ = 0;
    int itemsToConsume_ = 0;
    std::vector<RewardData> currentRewards_;
    // The product a real-money purchase awaits the platform's answer for; empty when none.
    std::string awaitedProductId_;
    // The running purchase is a start-up recovery, and it delivered an item.
    bool isRecovery_ = false;
    bool recoveryDelivered_ = false;
    // The recovery asked the platform for a restore and awaits its answer.
    bool awaitingRestore_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
