/*
 * Joins the inventory's item definitions with the stats and additional data of the components
 * config, and builds statistics sums and computer equipment from them. DataPrepare rebuilds the
 * joined catalogue and its index whenever the backend delivers user data or the inventory config
 * changes; until the first such event both are empty and lookups find nothing. Lookups by id go
 * through GetComponent, which the equipped queries, the sums and the slot filling all use. The
 * random inventories bypass the catalogue and draw straight from the inventory config, through one
 * DrawInventory that the two public variants set up differently.
 */
#include "game/services/equipment/ComponentsService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace Game {

namespace {

// The ball types whose balls a sum for one ball type leaves out.
bool CountsForBall(const std::string& itemType, BowlingBallType ballType) {
    // Only the balls of the other two types are dropped; the matching ball and everything that is
    // not a ball count. For HEAVY, a fast_ball is left out while a heavy_ball and a character stay
    // in.
    switch (ballType) {
        case BowlingBallType::HEAVY: return itemType != "accurate_ball" && itemType != "fast_ball";
        case BowlingBallType::ACCURACY: return itemType != "heavy_ball" && itemType != "fast_ball";
        case BowlingBallType::FAST: return itemType != "heavy_ball" && itemType != "accurate_ball";
    }
    // Reached only by a value outside the three cases, for which every item counts.
    return true;
}

// GetOrderedTypesData returns a reference, so its empty answer needs an object that outlives the
// call.
const std::vector<ComponentOrderDataContainer> NoSlots{};

}  // namespace

void ComponentsService::OnInitialize() {
    if (environment_.config)
        config_ = environment_.config->GetDeserializedPropertyTree<ComponentsConfig>(ComponentsConfig::ConfigKey);
    // Both handlers capture this, so the subscriptions are kept in subscriptions_ and dropped in
    // OnDeinitialize.
    if (environment_.backend)
        subscriptions_.push_back(environment_.backend->UserDataEntryReceived().Subscribe(
            [this](const Halvoran::GameBackend::IBackendService::TreePtr&) { DataPrepare(); }));
    if (environment_.inventory)
        subscriptions_.push_back(environment_.inventory->ConfigUpdatedExternally().Subscribe([this] { DataPrepare(); }));
}

void ComponentsService::OnDeinitialize() {
    subscriptions_.clear();
    config_.reset();
}

// Builds into locals and replaces the members at the end, so the old catalogue stays whole until
// the new one is complete. Entries handed out earlier stay alive with their holders but are no
// longer the ones the service refreshes.
void ComponentsService::DataPrepare() {
    std::vector<ComponentPtr> catalogue;
    std::map<std::string, ComponentPtr> index;
    for (auto& definition : GetAllItemsDataList()) {
        auto entry = std::make_shared<ComponentData>();
        // The inventory needs no null test here: without one GetAllItemsDataList is empty and the
        // loop body never runs.
        entry->ItemUpgradeData = environment_.inventory->GetItemUpgradeData(definition);
        if (const ItemStatsData* stats = GetItemStatsData(definition.itemId)) entry->ItemStatsData = *stats;
        entry->AdditionalDataList = GetItemAdditionalData(definition.itemId);
        // Moved last, because the lines above still read the definition and its itemId.
        entry->ItemData = std::move(definition);
        catalogue.push_back(entry);
        // Ids are unique by configuration; a repeated one keeps its first entry in the index.
        index.emplace(entry->ItemId(), entry);
    }
    catalogue_ = std::move(catalogue);
    index_ = std::move(index);
}

std::vector<ComponentsService::ItemData> ComponentsService::GetAllItemsDataList() const {
    std::vector<ItemData> items;
    if (!environment_.inventory) return items;
    for (const auto& type : environment_.inventory->InventoryConfig().typeItems)
        items.insert(items.end(), type.items.begin(), type.items.end());
    return items;
}

const ItemStatsData* ComponentsService::GetItemStatsData(const std::string& itemId) const {
    // The config is optional: without it an entry keeps its default stats and has no additional
    // data.
    if (!config_) return nullptr;
    for (const auto& stats : config_->ItemStatsDataList)
        if (stats.Name == itemId) return &stats;
    return nullptr;
}

std::optional<std::vector<ComponentAdditionalData>> ComponentsService::GetItemAdditionalData(const std::string& itemId) const {
    if (!config_) return std::nullopt;
    for (const auto& container : config_->AdditionalData)
        if (container.ItemId == itemId) return container.AdditionalDataList;
    return std::nullopt;
}

// Each lookup copies the inventory's current definition into the shared entry, so everyone holding
// that entry sees the update, although the method is const. The upgrade data, stats and additional
// data stay as DataPrepare left them.
ComponentsService::ComponentPtr ComponentsService::GetComponent(const std::string& itemId) const {
    const auto found = index_.find(itemId);
    if (found == index_.end()) return nullptr;
    if (environment_.inventory)
        if (const ItemData* current = environment_.inventory->GetItemData(itemId)) found->second->ItemData = *current;
    return found->second;
}

std::optional<std::vector<ComponentsService::ComponentPtr>> ComponentsService::GetComponents(
    const std::vector<std::string>& itemIds) const {
    // An empty request gives no list at all, not an empty one.
    if (itemIds.empty()) return std::nullopt;
    std::vector<ComponentPtr> components;
    components.reserve(itemIds.size());
    // An unknown id leaves a null in its place, so result i always belongs to itemIds[i] and
    // callers must test each entry.
    for (const auto& id : itemIds) components.push_back(GetComponent(id));
    return components;
}

// Reads the catalogue directly, without the refresh GetComponent makes, so definitions are as of
// the last rebuild or lookup by id.
std::vector<ComponentsService::ComponentPtr> ComponentsService::GetComponentsByType(const std::string& type) const {
    std::vector<ComponentPtr> components;
    for (const auto& entry : catalogue_)
        if (entry->Type() == type) components.push_back(entry);
    return components;
}

ComponentsService::ComponentPtr ComponentsService::GetEquippedComponent(const std::string& type) const {
    if (!environment_.inventory) return nullptr;
    const auto* set = environment_.inventory->GetCurrentEquippedSet();
    if (!set) return nullptr;
    // The first match in set order wins; ids the catalogue does not know are passed over.
    for (const auto& id : *set)
        if (auto entry = GetComponent(id); entry && entry->Type() == type) return entry;
    return nullptr;
}

const ComponentsService::OwnedItemData* ComponentsService::GetEquippedOwnedComponent(const std::string& type) const {
    const auto entry = GetEquippedComponent(type);
    // A found entry implies an inventory, since GetEquippedComponent returns null without one.
    return entry ? environment_.inventory->GetOwnedItemData(entry->ItemId()) : nullptr;
}

const std::vector<ComponentOrderDataContainer>& ComponentsService::GetOrderedTypesData() const {
    return config_ ? config_->ComponentsOrderData : NoSlots;
}

std::string ComponentsService::GetComponentTemplatePath(const std::string& /*type*/, const std::string& name) {
    return name;
}

std::int32_t ComponentsService::GetComponentRarityLevel(const std::string& itemId) const {
    const auto entry = GetComponent(itemId);
    const std::string rarity = entry ? entry->Rarity() : std::string();
    if (rarity == "legendary") return 3;
    if (rarity == "epic") return 2;
    if (rarity == "rare") return 1;
    if (rarity == "common") return 0;
    // An unknown id and any other rarity text end here, at the same level as legendary.
    return 3;
}

// itemIds and levels run in parallel, joined by index. A skipped item still uses up its index, so
// later items keep their own level. Levels may be shorter: with three ids and levels {4, 2}, the
// third item counts at level 0.
template <typename Counts>
EquipmentStatisticsData ComponentsService::Sum(const std::vector<std::string>& itemIds,
                                               const std::vector<std::int32_t>& levels, Counts counts) const {
    EquipmentStatisticsData total;
    for (std::size_t i = 0; i < itemIds.size(); ++i) {
        const auto entry = GetComponent(itemIds[i]);
        if (!entry || !counts(*entry)) continue;
        const std::int32_t level = i < levels.size() ? levels[i] : 0;
        total = total + entry->GetStatisticsData(level);
    }
    return total;
}

EquipmentStatisticsData ComponentsService::GetEquipmentStatistics() const {
    if (!environment_.inventory) return {};
    const auto* set = environment_.inventory->GetCurrentEquippedSet();
    if (!set) return {};
    std::vector<std::int32_t> levels;
    for (const auto& id : *set) {
        const auto* owned = environment_.inventory->GetOwnedItemData(id);
        // An id the player does not own still adds a 0, or every later level would slip to the
        // wrong item.
        levels.push_back(owned ? owned->level : 0);
    }
    return GetEquipmentStatistics(*set, levels);
}

EquipmentStatisticsData ComponentsService::GetEquipmentStatistics(const std::vector<std::string>& equippedSet,
                                                                  const std::vector<std::int32_t>& componentsLevel) const {
    return Sum(equippedSet, componentsLevel, [](const ComponentData&) { return true; });
}

EquipmentStatisticsData ComponentsService::GetEquipmentStatistics(const std::vector<OwnedItemData>& ownedItems) const {
    std::vector<std::string> ids;
    std::vector<std::int32_t> levels;
    for (const auto& owned : ownedItems) {
        ids.push_back(owned.itemId);
        levels.push_back(owned.level);
    }
    return GetEquipmentStatistics(ids, levels);
}

EquipmentStatisticsData ComponentsService::GetEquipmentStatisticsForBall(const std::vector<std::string>& equippedSet,
                                                                         const std::vector<std::int32_t>& componentsLevel,
                                                                         BowlingBallType ballType) const {
    return Sum(equippedSet, componentsLevel,
               [ballType](const ComponentData& entry) { return CountsForBall(entry.Type(), ballType); });
}

ComponentsService::InventoryUserData ComponentsService::DrawInventory(const InventoryDraw& draw) const {
    InventoryUserData inventory;
    inventory.equippedSet = DefaultSetId;
    std::vector<std::string> ids;
    if (environment_.inventory) {
        for (const auto& type : environment_.inventory->InventoryConfig().typeItems) {
            std::string itemId;
            const auto forced = std::find_if(draw.forced.begin(), draw.forced.end(),
                                             [&type](const ::Game::ItemData& item) { return item.type == type.type; });
            // A forced item is taken as it is: neither its arena, its enabled flag nor the banned
            // list is looked at. With several of one type, the first is used.
            if (forced != draw.forced.end()) {
                itemId = forced->itemId;
            } else {
                const std::int32_t arena = draw.lookupArena(type.type);
                // Candidates are enabled, not banned and unlocked by the looked-up arena: for
                // arena 2, arenaChests of 0 to 2 qualify and 3 does not. Pointers avoid copying
                // the definitions.
                std::vector<const ItemData*> candidates;
                for (const auto& item : type.items)
                    if (item.arenaChests <= arena && item.enabled &&
                        std::find(draw.banned.begin(), draw.banned.end(), item.itemId) == draw.banned.end())
                        candidates.push_back(&item);
                if (candidates.empty()) {
                    // The configuration always offers one; without it the slot stays empty
                    // rather than drawing from nothing.
                    Engine::Debug::LogError("There's no availableItems of " + type.type + " type for AI ");
                    // Skips both lists below, so the equipped ids and the owned items stay matched
                    // one to one.
                    continue;
                }
                itemId = candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))]->itemId;
            }
            ids.push_back(itemId);
            inventory.ownedItems.push_back(OwnedItemData{.itemId = itemId, .amount = 1, .level = draw.level});
        }
    }
    inventory.equippedSets = std::map<std::string, std::vector<std::string>>{{DefaultSetId, std::move(ids)}};
    return inventory;
}

// For arena 2 the character is drawn from items up to arena 3, the other types from items up to
// arena 2, and every item gets level 3. Without a tutorial config nothing is forced or banned.
ComponentsService::InventoryUserData ComponentsService::GetRandomizedInventoryUserData(std::int32_t arena) const {
    InventoryDraw draw;
    const std::int32_t matches = environment_.matchesOnArena ? environment_.matchesOnArena(arena) : 0;
    if (const auto tutorial = environment_.tutorialConfig ? environment_.tutorialConfig() : nullptr) {
        draw.forced = tutorial->TryGetForcedAiEq(arena, matches);
        draw.banned = tutorial->TryGetBannedAiEq(arena);
    }
    // The opponent's character comes from one arena further than the rest of its equipment.
    draw.lookupArena = [arena](const std::string& type) { return type == "character" ? arena + 1 : arena; };
    draw.level = arena + 1;
    return DrawInventory(draw);
}

// Nothing is forced or banned here: each type draws from the items of arena 0, at level 0.
ComponentsService::InventoryUserData ComponentsService::GetRandomizedStarterInventoryUserData() const {
    InventoryDraw draw;
    draw.lookupArena = [](const std::string&) { return 0; };
    draw.level = 0;
    return DrawInventory(draw);
}

// Changes eq in place and returns the same object. Items already in its set are kept; only slot
// types it lacks are taken from the player's current equipment.
ComponentsService::InventoryUserData& ComponentsService::FillEmptyInventoryDataWithUserCurrentEq(InventoryUserData& eq) const {
    if (!eq.equippedSets) eq.equippedSets.emplace();
    // The brackets create the set when the map has none under that key, so an inventory with no
    // sets can be filled as well.
    auto& set = (*eq.equippedSets)[eq.equippedSet.value_or(std::string())];
    for (const auto& slot : GetOrderedTypesData()) {
        // An id the catalogue does not know fills no slot, so the player's item of that type is
        // added beside it.
        const bool held = std::any_of(set.begin(), set.end(), [this, &slot](const std::string& id) {
            const auto entry = GetComponent(id);
            return entry && entry->Type() == slot.itemType;
        });
        if (held) continue;
        const OwnedItemData* owned = GetEquippedOwnedComponent(slot.itemType);
        // The player always has an item in every slot; a slot the player lacks too stays empty.
        if (!owned) continue;
        // Both lists take the item at the front, so added items end up in reverse slot order: with
        // slots A and B missing from {x}, the set becomes {B's item, A's item, x}.
        set.insert(set.begin(), owned->itemId);
        eq.ownedItems.insert(eq.ownedItems.begin(), *owned);
    }
    return eq;
}

}  // namespace Game
