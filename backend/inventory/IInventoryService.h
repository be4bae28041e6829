#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/FailCallback.h"
#include "backend/inventory/InventoryConfig.h"
#include "backend/inventory/ItemData.h"
#include "backend/inventory/ItemUpgradeResponseData.h"
#include "backend/records/InventoryUserData.h"
#include "backend/records/RewardData.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The inventory module: the equipment catalogue of the configuration and the player's
// inventory as the server last sent it, with granted items applied locally as they are
// broadcast, and the upgrade, equip and set requests sent to the server. Ids, types and set ids
// compare by ordinal equality; every look-up is a linear scan in catalogue order. Main thread only.
class IInventoryService : public virtual ICoreService {
public:
    // (success, the title's answer on success, the failure text otherwise).
    using UpgradeCallback =
        std::function<void(bool success, const ItemUpgradeResponseData* answer, const std::string& failureText)>;

    ~IInventoryService() override = default;

    // The player's inventory; null until the first user data has arrived.
    virtual const std::shared_ptr<::Halvoran::GameBackend::InventoryUserData>& InventoryUserData() const = 0;
    // The catalogue of the node; an empty one when the node could not be read.
    virtual const ::Halvoran::GameBackend::InventoryConfig& InventoryConfig() const = 0;
    // A remote patch changed node "PlayFabInventoryConfig" in place.
    virtual Event<>& ConfigUpdatedExternally() = 0;

    // The first definition with that id, searching the types and their items in order; null when none.
    virtual const ItemData* GetItemData(const std::string& itemId) const = 0;
    // A copy of the items of the first type of that name; empty when none.
    virtual std::vector<ItemData> GetItemDataByType(const std::string& type) const = 0;
    // The slot of the first type of that name; -1 when none.
    virtual int GetSlotIdByType(const std::string& type) const = 0;
    // The upgrade table of the item's upgrade type.
    virtual const std::vector<ItemUpgradeData>& GetItemUpgradeData(const ItemData& itemData) const = 0;
    // The catalogue's own table of the first entry of that upgrade type (callers must not change
    // it); an empty table when none.
    virtual const std::vector<ItemUpgradeData>& GetItemUpgradeData(const std::string& upgradeType) const = 0;

    // The first owned entry with that id, the module's own record; null when none is owned or the
    // inventory has not arrived.
    virtual const OwnedItemData* GetOwnedItemData(const std::string& itemId) const = 0;
    // The item ids of the current set by slot; null before the inventory arrives and when the
    // current set has no entry in the table of sets.
    virtual const std::vector<std::string>* GetCurrentEquippedSet() const = 0;

    // After a broadcast was applied, after an upgrade, and after AddItemToLocalState asked for it.
    virtual Event<>& OnInventoryChanged() = 0;
    // (itemId) after a successful upgrade.
    virtual Event<const std::string&>& OnItemUpgraded() = 0;
    // (itemId, source) when a granted item was not owned before.
    virtual Event<const std::string&, const std::string&>& OnItemUnlocked() = 0;
    // (itemId, count) for every granted item applied.
    virtual Event<const std::string&, int>& OnItemReceived() = 0;
    // (itemId, count, source, copies held before the cap, isNew) for every granted item applied.
    virtual Event<const std::string&, int, const std::string&, int, bool>& OnItemReceivedDetailed() = 0;

    // Copies of the owned entries whose id is in the list, in owned order.
    virtual std::vector<OwnedItemData> GetOwnedItemData(const std::vector<std::string>& itemIds) const = 0;
    // Copies of the owned entries of items of that type, in owned order.
    virtual std::vector<OwnedItemData> GetOwnedItemDataByType(const std::string& type) const = 0;
    // The distinct set ids of all items, in catalogue order of first appearance.
    virtual std::vector<std::string> GetItemSetIds() const = 0;
    virtual std::vector<ItemData> GetItemDataBySetId(const std::string& setId) const = 0;
    // The distinct tags of all items, in catalogue order of first appearance.
    virtual std::vector<std::string> GetItemTags() const = 0;
    virtual std::vector<ItemData> GetItemDataByTag(const std::string& tag) const = 0;
    // The ids of all items whose arenaChests equals the index, in catalogue order.
    virtual std::vector<std::string> GetItemsByArena(int arenaIndex) const = 0;

    // Applies one granted item the server has added already: unlocks or adds copies, then caps
    // the copies at what the item's upgrades can still use and pays the rest in coins to the
    // local wallet. Fills the reward's countBeforeAdd and countAfterAdd. A name that is no item
    // of the catalogue changes nothing.
    virtual void AddItemToLocalState(RewardData& rewardData, bool triggerUpdatedEvent, const std::string& source) = 0;
    // Whether the owned item can be raised a level now, with the copies it holds and the coins of
    // the wallet.
    virtual bool CanUpgradeItem(const std::string& itemId) const = 0;
    virtual int GetAvailableUpgradesCount() const = 0;
    // The ids of the owned entries CanUpgradeItem allows, in owned order.
    virtual std::vector<std::string> GetAvailableUpgrades() const = 0;
    // Asks the title to raise the item (no local check: callers ask CanUpgradeItem first); the
    // answer's item and wallet change are applied here. An answer for an item not owned here, or
    // without its records, changes nothing and fails.
    virtual void UpgradeItem(const std::string& itemId, UpgradeCallback callbackFunction) = 0;

    virtual bool IsItemEquipped(const std::string& itemId) const = 0;
    // The current set's id; empty before the inventory arrives or when it names none.
    virtual std::string GetCurrentEquippedSetId() const = 0;
    // The current set's entry at the type's slot; empty when the type or the entry is missing.
    virtual std::string GetCurrentEquippedItemIdByType(const std::string& type) const = 0;
    // The title makes the set current; its answer replaces the inventory (no event).
    virtual void ChangeEquippedSet(const std::string& setId, FailCallback callbackFunction) = 0;
    // Equips the item in the slot of its type, in the current set.
    virtual void ChangeEquippedItem(const std::string& itemId, FailCallback callbackFunction) = 0;
    // Equips the item in the slot of the set (none: the current set); the title checks both. Its
    // answer replaces the inventory (no event).
    virtual void ChangeEquippedItem(const std::optional<std::string>& setId, const std::string& itemId, int slotId,
                                    FailCallback callbackFunction) = 0;

    virtual bool WasItemSeen(const std::string& itemId) const = 0;
    // The owned ids not in the seen list, in owned order.
    virtual std::vector<std::string> GetOwnedNotSeenItems() const = 0;
    // Adds the id to the stored list once; saved with the container's next save.
    virtual void MarkAsSeen(const std::string& itemId) = 0;

    // Developer calls; the title answers them only while its debug switch is on. Each answer
    // replaces the inventory (no event).
    virtual void UnlockAllItemsDebug(FailCallback callbackFunction) = 0;
    virtual void GiveAllUnlockedItemsMaxAmountDebug(FailCallback callbackFunction) = 0;
    virtual void RevertOwnedComponentsToLevel1Debug(FailCallback callbackFunction) = 0;
    virtual void ResetComponentsToOnlyStartersDebug(FailCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
