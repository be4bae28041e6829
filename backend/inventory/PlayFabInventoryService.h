#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/inventory/PlayFabInventoryConfigNode.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::GameBackend {

// The inventory module over the title's cloud functions: the catalogue of node
// "PlayFabInventoryConfig" (read at initialization; a patch reaches the same node in place and
// is passed on as ConfigUpdatedExternally), the player's inventory from each user-data answer
// and each whole-record answer, granted items from the reward broadcast, and the stored list of
// items the player has looked at ("PlayFabInventoryService-SeenItems").
class PlayFabInventoryService : public BackendFeatureModule, public IInventoryService {
public:
    static constexpr const char* SeenItemsPropertyKey = "PlayFabInventoryService-SeenItems";
    static constexpr const char* ConversionSource = "ItemConversion";
    static constexpr const char* UpgradeSource = "Upgrade";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: the catalogue stays empty.
        std::shared_ptr<Config::Config> config;
        // None: surplus copies and upgrade costs leave no trace in a wallet, and no upgrade is
        // affordable.
        std::shared_ptr<ICurrencyService> currencyService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabInventoryService(Environment environment);
    // Holds subscriptions, which do not copy.
    PlayFabInventoryService(const PlayFabInventoryService&) = delete;
    PlayFabInventoryService& operator=(const PlayFabInventoryService&) = delete;

    const std::shared_ptr<::Halvoran::GameBackend::InventoryUserData>& InventoryUserData() const override {
        return inventoryUserData_;
    }
    const ::Halvoran::GameBackend::InventoryConfig& InventoryConfig() const override;
    Event<>& ConfigUpdatedExternally() override { return configUpdatedExternally_; }

    const ItemData* GetItemData(const std::string& itemId) const override;
    std::vector<ItemData> GetItemDataByType(const std::string& type) const override;
    int GetSlotIdByType(const std::string& type) const override;
    const std::vector<ItemUpgradeData>& GetItemUpgradeData(const ItemData& itemData) const override;
    const std::vector<ItemUpgradeData>& GetItemUpgradeData(const std::string& upgradeType) const override;
    const OwnedItemData* GetOwnedItemData(const std::string& itemId) const override;
    const std::vector<std::string>* GetCurrentEquippedSet() const override;

    Event<>& OnInventoryChanged() override { return onInventoryChanged_; }
    Event<const std::string&>& OnItemUpgraded() override { return onItemUpgraded_; }
    Event<const std::string&, const std::string&>& OnItemUnlocked() override { return onItemUnlocked_; }
    Event<const std::string&, int>& OnItemReceived() override { return onItemReceived_; }
    Event<const std::string&, int, const std::string&, int, bool>& OnItemReceivedDetailed() override {
        return onItemReceivedDetailed_;
    }

    std::vector<OwnedItemData> GetOwnedItemData(const std::vector<std::string>& itemIds) const override;
    std::vector<OwnedItemData> GetOwnedItemDataByType(const std::string& type) const override;
    std::vector<std::string> GetItemSetIds() const override;
    std::vector<ItemData> GetItemDataBySetId(const std::string& setId) const override;
    std::vector<std::string> GetItemTags() const override;
    std::vector<ItemData> GetItemDataByTag(const std::string& tag) const override;
    std::vector<std::string> GetItemsByArena(int arenaIndex) const override;

    void AddItemToLocalState(RewardData& rewardData, bool triggerUpdatedEvent, const std::string& source) override;
    bool CanUpgradeItem(const std::string& itemId) const override;
    int GetAvailableUpgradesCount() const override;
    std::vector<std::string> GetAvailableUpgrades() const override;
    void UpgradeItem(const std::string& itemId, UpgradeCallback callbackFunction) override;

    bool IsItemEquipped(const std::string& itemId) const override;
    std::string GetCurrentEquippedSetId() const override;
    std::string GetCurrentEquippedItemIdByType(const std::string& type) const override;
    void ChangeEquippedSet(const std::string& setId, FailCallback callbackFunction) override;
    void ChangeEquippedItem(const std::string& itemId, FailCallback callbackFunction) override;
    void ChangeEquippedItem(const std::optional<std::string>& setId, const std::string& itemId, int slotId,
                            FailCallback callbackFunction) override;

    bool WasItemSeen(const std::string& itemId) const override;
    std::vector<std::string> GetOwnedNotSeenItems() const override;
    void MarkAsSeen(const std::string& itemId) override;

    void UnlockAllItemsDebug(FailCallback callbackFunction) override;
    void GiveAllUnlockedItemsMaxAmountDebug(FailCallback callbackFunction) override;
    void RevertOwnedComponentsToLevel1Debug(FailCallback callbackFunction) override;
    void ResetComponentsToOnlyStartersDebug(FailCallback callbackFunction) override;

    // The node as read at initialization; null before.
    const std::shared_ptr<PlayFabInventoryConfigNode>& ConfigNode() const { return configNode_; }

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;
    void OnDeinitializeModule() override;

private:
    const ItemTypeData* FindType(const std::string& type) const;
    OwnedItemData* FindOwned(const std::string& itemId);
    // Items of the catalogue in order, for the look-ups that walk all of them.
    template <typename Visit>
    void ForEachItem(Visit&& visit) const;
    void CapCopies(const ItemData& definition, OwnedItemData& owned, RewardData& rewardData);
    CloudFunctionOptions Options(std::string operationName) const;
    // A call whose answer is the whole inventory, which replaces the local one.
    void CallForInventory(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                          std::string operationName, FailCallback callbackFunction);

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<ICurrencyService> currencyService_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabInventoryConfigNode> configNode_;
    std::shared_ptr<::Halvoran::GameBackend::InventoryUserData> inventoryUserData_;
    std::shared_ptr<SmartProperty<std::vector<std::string>>> seenItems_;
    Event<> configUpdatedExternally_;
    Event<> onInventoryChanged_;
    Event<const std::string&> onItemUpgraded_;
    Event<const std::string&, const std::string&> onItemUnlocked_;
    Event<const std::string&, int> onItemReceived_;
    Event<const std::string&, int, const std::string&, int, bool> onItemReceivedDetailed_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
