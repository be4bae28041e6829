/*
 * Keeps the player's inventory in memory and answers questions about it against the equipment
 * catalogue. User-data answers replace the inventory record, while reward broadcasts go through
 * AddItemToLocalState, which raises the events and then trims surplus copies into coins. The
 * look-ups search the catalogue node and the inventory record afresh on each call, so a replaced
 * record or a patched node shows at once. Until the initialization hooks have run, the catalogue
 * is empty and no item counts as seen.
 */
#include "backend/inventory/PlayFabInventoryService.h"

#include <algorithm>
#include <utility>

#include "backend/inventory/UpgradeRules.h"

namespace Halvoran::GameBackend {

namespace {
// Methods that return a reference fall back on these two. They have static lifetime because a
// reference to a local would dangle.
const InventoryConfig EmptyCatalogue{};
const std::vector<ItemUpgradeData> EmptyUpgradeTable{};
}  // namespace

// Only stores what it is given. Subscribing and reading the catalogue wait for OnInitializeModule.
PlayFabInventoryService::PlayFabInventoryService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      currencyService_(std::move(environment.currencyService)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabInventoryService::OnInitializeModule() {
    // Without a backend nothing is subscribed, and the inventory record stays null until a grant
    // or a cloud answer creates it.
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // A tree without the key (a new player, or a title that keeps no inventory yet)
            // leaves an empty inventory, not the one of the previous answer.
            inventoryUserData_ =
                ReadRecord<::Halvoran::GameBackend::InventoryUserData>(userData, InventoryUserData::UserDataKey);
            // The old record is swapped out, not cleared, so whoever still holds its shared_ptr
            // keeps the old contents.
            if (!inventoryUserData_) inventoryUserData_ = std::make_shared<::Halvoran::GameBackend::InventoryUserData>();
        });
        Listen(Backend()->RewardsReceived(), [this](const std::vector<RewardData>& rewards, const std::string& source) {
            // The broadcast hands every listener the same const list: the counts around each
            // grant are filled in a copy, which the list's other readers do not see.
            for (RewardData reward : rewards) AddItemToLocalState(reward, false, source);
            // One event covers the whole broadcast, which is why the loop passes false: three
            // granted items give three received events but one change event.
            onInventoryChanged_.Invoke();
        });
    }
    if (config_) configNode_ = config_->GetDeserializedPropertyTree<PlayFabInventoryConfigNode>(PlayFabInventoryConfigNode::ConfigKey);
    // The handler only forwards the event. Nothing derived from the catalogue is cached here, so
    // nothing has to be rebuilt.
    if (configNode_) Listen(configNode_->UpdatedExternallyEvent(), [this] { configUpdatedExternally_.Invoke(); });
}

// seenItems_ is null until this runs. Before that WasItemSeen answers false and MarkAsSeen does
// nothing.
void PlayFabInventoryService::OnLocalDataReady() {
    seenItems_ = DataService()->GetProperty<std::vector<std::string>>(SeenItemsPropertyKey,
                                                                      DataService()->DefaultLocalContainerKey());
}

void PlayFabInventoryService::OnDeinitializeModule() {}

const InventoryConfig& PlayFabInventoryService::InventoryConfig() const {
    return configNode_ ? configNode_->inventory : EmptyCatalogue;
}

// The first entry with the type wins. The pointer leads into the catalogue itself, so it should
// not be kept across a config update.
const ItemTypeData* PlayFabInventoryService::FindType(const std::string& type) const {
    for (const auto& typeData : InventoryConfig().typeItems)
        if (typeData.type == type) return &typeData;
    return nullptr;
}

// Walks all types because the id alone does not tell which one lists the item. Null means the
// catalogue lacks it.
const ItemData* PlayFabInventoryService::GetItemData(const std::string& itemId) const {
    for (const auto& typeData : InventoryConfig().typeItems)
        for (const auto& item : typeData.items)
            if (item.itemId == itemId) return &item;
    return nullptr;
}

std::vector<ItemData> PlayFabInventoryService::GetItemDataByType(const std::string& type) const {
    const ItemTypeData* typeData = FindType(type);
    return typeData ? typeData->items : std::vector<ItemData>{};
}

// Slot 0 is a real slot, so an unknown type is reported as -1. GetCurrentEquippedItemIdByType
// tests for that before indexing.
int PlayFabInventoryService::GetSlotIdByType(const std::string& type) const {
    const ItemTypeData* typeData = FindType(type);
    return typeData ? typeData->slotId : -1;
}

const std::vector<ItemUpgradeData>& PlayFabInventoryService::GetItemUpgradeData(const ItemData& itemData) const {
    return GetItemUpgradeData(itemData.upgradeType);
}

// An upgrade type without a table gives an empty table, so callers need no null check.
const std::vector<ItemUpgradeData>& PlayFabInventoryService::GetItemUpgradeData(const std::string& upgradeType) const {
    for (const auto& table : InventoryConfig().typesUpgradeData)
        if (table.type == upgradeType) return table.upgradeData;
    return EmptyUpgradeTable;
}

// The pointer leads into ownedItems. A grant of a new item can reallocate that vector and an
// answer can replace the whole record, so use it at once and do not store it.
const OwnedItemData* PlayFabInventoryService::GetOwnedItemData(const std::string& itemId) const {
    if (!inventoryUserData_) return nullptr;
    for (const auto& owned : inventoryUserData_->ownedItems)
        if (owned.itemId == itemId) return &owned;
    return nullptr;
}

// Null when the record, the current set id or the map of sets is absent, or when the id names no
// set in the map. A set that exists but has no entries comes back as a non-null empty list.
const std::vector<std::string>* PlayFabInventoryService::GetCurrentEquippedSet() const {
    if (!inventoryUserData_ || !inventoryUserData_->equippedSet || !inventoryUserData_->equippedSets) return nullptr;
    const auto& sets = *inventoryUserData_->equippedSets;
    const auto found = sets.find(*inventoryUserData_->equippedSet);
    return found == sets.end() ? nullptr : &found->second;
}

// The writable twin of GetOwnedItemData, with the same limits on how long the pointer lasts.
OwnedItemData* PlayFabInventoryService::FindOwned(const std::string& itemId) {
    if (!inventoryUserData_) return nullptr;
    for (auto& owned : inventoryUserData_->ownedItems)
        if (owned.itemId == itemId) return &owned;
    return nullptr;
}

// The template's body lives here, so only code in this source file can use it.
template <typename Visit>
void PlayFabInventoryService::ForEachItem(Visit&& visit) const {
    for (const auto& typeData : InventoryConfig().typeItems)
        for (const auto& item : typeData.items) visit(item);
}

std::vector<OwnedItemData> PlayFabInventoryService::GetOwnedItemData(const std::vector<std::string>& itemIds) const {
    std::vector<OwnedItemData> found;
    if (!inventoryUserData_) return found;
    // The loop runs over the inventory, so the result has its order and one copy per owned entry.
    // With a, b, c owned, asking for c, a, a returns a, c.
    for (const auto& owned : inventoryUserData_->ownedItems)
        if (std::find(itemIds.begin(), itemIds.end(), owned.itemId) != itemIds.end()) found.push_back(owned);
    return found;
}

// An unknown type leaves the id list empty, which gives an empty result.
std::vector<OwnedItemData> PlayFabInventoryService::GetOwnedItemDataByType(const std::string& type) const {
    std::vector<std::string> ids;
    if (const ItemTypeData* typeData = FindType(type))
        for (const auto& item : typeData->items) ids.push_back(item.itemId);
    return GetOwnedItemData(ids);
}

std::vector<std::string> PlayFabInventoryService::GetItemSetIds() const {
    std::vector<std::string> setIds;
    ForEachItem([&setIds](const ItemData& item) {
        // Keeps each set id once, in catalogue order: items of sets S2, S1, S2 give S2, S1.
        if (std::find(setIds.begin(), setIds.end(), item.setId) == setIds.end()) setIds.push_back(item.setId);
    });
    return setIds;
}

std::vector<ItemData> PlayFabInventoryService::GetItemDataBySetId(const std::string& setId) const {
    std::vector<ItemData> items;
    ForEachItem([&](const ItemData& item) {
        if (item.setId == setId) items.push_back(item);
    });
    return items;
}

std::vector<std::string> PlayFabInventoryService::GetItemTags() const {
    std::vector<std::string> tags;
    ForEachItem([&tags](const ItemData& item) {
        if (!item.tags) return;
        for (const auto& tag : *item.tags)
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    });
    return tags;
}

std::vector<ItemData> PlayFabInventoryService::GetItemDataByTag(const std::string& tag) const {
    std::vector<ItemData> items;
    ForEachItem([&](const ItemData& item) {
        // The null test must come first, since reading through an empty optional is undefined.
        if (item.tags && std::find(item.tags->begin(), item.tags->end(), tag) != item.tags->end()) items.push_back(item);
    });
    return items;
}

std::vector<std::string> PlayFabInventoryService::GetItemsByArena(int arenaIndex) const {
    std::vector<std::string> ids;
    ForEachItem([&](const ItemData& item) {
        // An exact match, not "up to": index 2 returns items that start in arena 2, not those of
        // arenas 0 and 1.
        if (item.arenaChests == arenaIndex) ids.push_back(item.itemId);
    });
    return ids;
}

// --- granted items -----------------------------------------------------------------------------

void PlayFabInventoryService::AddItemToLocalState(RewardData& rewardData, bool triggerUpdatedEvent,
                                                  const std::string& source) {
    // A name the catalogue lacks changes nothing and raises no event, so a broadcast may mix items
    // with other rewards.
    const ItemData* definition = GetItemData(rewardData.name);
    if (!definition) return;
    // A grant can arrive before the first user-data answer.
    if (!inventoryUserData_) inventoryUserData_ = std::make_shared<::Halvoran::GameBackend::InventoryUserData>();
    // The reward's name may be the record a handler of the events below replaces: kept apart.
    const std::string itemId = rewardData.name;
    // A source written on the reward itself wins over the one passed for the whole call.
    const std::string effectiveSource = rewardData.source.empty() ? source : rewardData.source;
    OwnedItemData* owned = FindOwned(itemId);
    const bool isNew = owned == nullptr;
    if (owned) {
        // With 8 copies held and 5 granted, the reward reads 8 before and 13 after. For a new item
        // countBeforeAdd is left as it came in.
        rewardData.countBeforeAdd = owned->amount;
        owned->amount += rewardData.count;
        rewardData.countAfterAdd = owned->amount;
    } else {
        inventoryUserData_->ownedItems.push_back({.itemId = itemId, .amount = rewardData.count, .level = 0});
        rewardData.countAfterAdd = rewardData.count;
    }
    // Taken before any handler runs and before the cap, so the detailed event tells the uncapped
    // number, 13 in the case above.
    const int held = isNew ? rewardData.count : static_cast<int>(rewardData.countAfterAdd);
    // A new item is announced as unlocked before it is announced as received. The inventory
    // already holds it, so handlers can look it up.
    if (isNew) onItemUnlocked_.Invoke(itemId, effectiveSource);
    onItemReceived_.Invoke(itemId, rewardData.count);
    onItemReceivedDetailed_.Invoke(itemId, rewardData.count, effectiveSource, held, isNew);
    // Handlers may have changed the inventory: the entry is looked up again.
    if (OwnedItemData* entry = FindOwned(itemId)) CapCopies(*definition, *entry, rewardData);
    // Raised after the cap, so listeners read the final amount.
    if (triggerUpdatedEvent) onInventoryChanged_.Invoke();
}

// Cuts the copies down to what the item's upgrades can still use and turns the rest into coins.
// With a cap of 10, an amount of 13 becomes 10, countAfterAdd is corrected to 10, and the surplus
// of 3 goes to the conversion.
void PlayFabInventoryService::CapCopies(const ItemData& definition, OwnedItemData& owned, RewardData& rewardData) {
    // The cap depends on the item's current level as well as its upgrade table, so it is worked
    // out for each grant.
    const std::int64_t cap = UpgradeRules::CopyCap(GetItemUpgradeData(definition.upgradeType), owned.level);
    if (owned.amount <= cap) return;
    const std::int64_t surplus = owned.amount - cap;
    owned.amount = static_cast<int>(cap);
    rewardData.countAfterAdd = cap;
    const auto& rates = InventoryConfig().typesConversionData;
    // Rates are found by upgradeType, the same key as the upgrade table, and not by the item's
    // type.
    const auto rate = std::find_if(rates.begin(), rates.end(),
                                   [&](const ItemTypeConversionData& data) { return data.type == definition.upgradeType; });
    // Without a rate the surplus is simply dropped, as the title drops it.
    if (rate == rates.end() || !currencyService_) return;
    // The wallet is touched only when the rules return a value for the surplus.
    if (const auto coins = UpgradeRules::ConversionCoins(surplus, rate->scConversion))
        currencyService_->AddCurrencyToLocalState("SC", *coins, ConversionSource);
}

bool PlayFabInventoryService::CanUpgradeItem(const std::string& itemId) const {
    const OwnedItemData* owned = GetOwnedItemData(itemId);
    if (!owned) return false;
    const ItemData* definition = GetItemData(itemId);
    if (!definition) return false;
    // Without a currency service the rules are given a balance of 0.
    return UpgradeRules::CanUpgrade(GetItemUpgradeData(definition->upgradeType), owned->level, owned->amount,
                                    currencyService_ ? currencyService_->SoftCurrency() : 0);
}

std::vector<std::string> PlayFabInventoryService::GetAvailableUpgrades() const {
    std::vector<std::string> ids;
    if (!inventoryUserData_) return ids;
    // Each id is searched again in the inventory and the catalogue, so the cost grows with the
    // product of their sizes. Avoid calling this every frame.
    for (const auto& owned : inventoryUserData_->ownedItems)
        if (CanUpgradeItem(owned.itemId)) ids.push_back(owned.itemId);
    return ids;
}

// Builds the full list, so the count cannot disagree with GetAvailableUpgrades.
int PlayFabInventoryService::GetAvailableUpgradesCount() const { return static_cast<int>(GetAvailableUpgrades().size()); }

// --- equipped sets -----------------------------------------------------------------------------

bool PlayFabInventoryService::IsItemEquipped(const std::string& itemId) const {
    const auto* set = GetCurrentEquippedSet();
    return set && std::find(set->begin(), set->end(), itemId) != set->end();
}

std::string PlayFabInventoryService::GetCurrentEquippedSetId() const {
    return inventoryUserData_ && inventoryUserData_->equippedSet ? *inventoryUserData_->equippedSet : std::string();
}

std::string PlayFabInventoryService::GetCurrentEquippedItemIdByType(const std::string& type) const {
    const int slot = GetSlotIdByType(type);
    const auto* set = GetCurrentEquippedSet();
    // A set may be shorter than the catalogue's slots: slot 3 in a set of three ids gives an empty
    // id instead of a read past the end. The sign test comes before the cast, which would turn -1
    // into a huge index.
    if (slot < 0 || !set || static_cast<std::size_t>(slot) >= set->size()) return {};
    return (*set)[static_cast<std::size_t>(slot)];
}

// --- seen items --------------------------------------------------------------------------------

bool PlayFabInventoryService::WasItemSeen(const std::string& itemId) const {
    if (!seenItems_) return false;
    const auto& seen = seenItems_->Value();
    return std::find(seen.begin(), seen.end(), itemId) != seen.end();
}

// While the stored list is not loaded, every owned item is reported as not seen.
std::vector<std::string> PlayFabInventoryService::GetOwnedNotSeenItems() const {
    std::vector<std::string> ids;
    if (!inventoryUserData_) return ids;
    for (const auto& owned : inventoryUserData_->ownedItems)
        if (!WasItemSeen(owned.itemId)) ids.push_back(owned.itemId);
    return ids;
}

void PlayFabInventoryService::MarkAsSeen(const std::string& itemId) {
    if (!seenItems_ || WasItemSeen(itemId)) return;
    // The list is copied, extended and handed back through SetValue, so the property learns of the
    // change. The test above keeps each id from being added twice.
    auto seen = seenItems_->Value();
    seen.push_back(itemId);
    seenItems_->SetValue(std::move(seen));
}

}  // namespace Halvoran::GameBackend
