#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/records/InventoryUserData.h"
#include "base/Event.h"
#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/equipment/ComponentData.h"
#include "game/data/equipment/ComponentsConfig.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/tutorial/TutorialConfig.h"

namespace Game {

// The catalogue of every equipment item ("component"), built from the inventory module's
// catalogue and "ComponentsConfig", and everything about equipment that the backend does not
// store: entries by id, type or set, statistics summed for the lobby and per ball type for a
// match, rarity levels, and whole inventories for the computer opponent and for a player whose
// inventory is missing. Reached by its class; no operation calls the backend. Main thread only.
class ComponentsService : public Halvoran::CoreService {
public:
    using ComponentPtr = std::shared_ptr<ComponentData>;
    using InventoryUserData = Halvoran::GameBackend::InventoryUserData;
    using OwnedItemData = Halvoran::GameBackend::OwnedItemData;
    using ItemData = Halvoran::GameBackend::ItemData;

    // The set id of every inventory built here.
    static constexpr const char* DefaultSetId = "default_1";

    // The partners, taken from Core by the registration. The catalogue stays empty without an
    // inventory module; the opponent's inventory takes no forced or banned items without a
    // tutorial configuration.
    struct Environment {
        std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventory;
        std::shared_ptr<Halvoran::GameBackend::IBackendService> backend;
        std::shared_ptr<Halvoran::Config::Config> config;
        // The player's matches played on an arena (0 when none).
        std::function<std::int32_t(std::int32_t arena)> matchesOnArena;
        // The tutorial configuration; may answer null.
        std::function<std::shared_ptr<TutorialConfig>()> tutorialConfig;
    };

    explicit ComponentsService(Environment environment) : environment_(std::move(environment)) {}
    // Holds subscriptions, which do not copy.
    ComponentsService(const ComponentsService&) = delete;
    ComponentsService& operator=(const ComponentsService&) = delete;

    // Rebuilds the catalogue from scratch; entries handed out before stay valid but leave it.
    void DataPrepare();

    std::vector<ItemData> GetAllItemsDataList() const;
    const ItemStatsData* GetItemStatsData(const std::string& itemId) const;
    std::optional<std::vector<ComponentAdditionalData>> GetItemAdditionalData(const std::string& itemId) const;
    // The entry with its definition refreshed from the inventory module; null for an id that
    // is not in the catalogue.
    ComponentPtr GetComponent(const std::string& itemId) const;
    // GetComponent of each id, a null element where one is missing; none for an empty input.
    std::optional<std::vector<ComponentPtr>> GetComponents(const std::vector<std::string>& itemIds) const;
    std::vector<ComponentPtr> GetComponentsByType(const std::string& type) const;
    const std::vector<ComponentPtr>& GetAllComponents() const { return catalogue_; }
    // The first entry of the type in the player's current set; null when none.
    ComponentPtr GetEquippedComponent(const std::string& type) const;
    // The inventory module's record of the player's equipped item of the type; null when the set
    // holds none.
    const OwnedItemData* GetEquippedOwnedComponent(const std::string& type) const;
    const std::vector<ComponentOrderDataContainer>& GetOrderedTypesData() const;
    // An item's model template is named after the item.
    static std::string GetComponentTemplatePath(const std::string& type, const std::string& name);
    // legendary 3, epic 2, rare 1, common 0 (exact spelling); any other rarity, and an id
    // outside the catalogue, 3.
    std::int32_t GetComponentRarityLevel(const std::string& itemId) const;

    // The player's current set at its owned levels.
    EquipmentStatisticsData GetEquipmentStatistics() const;
    // Item ids and their levels, matched by index (a missing level reads 0).
    EquipmentStatisticsData GetEquipmentStatistics(const std::vector<std::string>& equippedSet,
                                                   const std::vector<std::int32_t>& componentsLevel) const;
    EquipmentStatisticsData GetEquipmentStatistics(const std::vector<OwnedItemData>& ownedItems) const;
    // The same as the set form without the balls of the other two types.
    EquipmentStatisticsData GetEquipmentStatisticsForBall(const std::vector<std::string>& equippedSet,
                                                          const std::vector<std::int32_t>& componentsLevel,
                                                          BowlingBallType ballType) const;

    // The computer opponent's inventory for an arena: per item type the forced item, else a
    // random enabled, unbanned item of that arena (characters one arena further), at level
    // arena + 1.
    InventoryUserData GetRandomizedInventoryUserData(std::int32_t arena) const;
    // One random enabled item of arena 0 per type, at level 0.
    InventoryUserData GetRandomizedStarterInventoryUserData() const;
    // Puts the player's equipped item of every slot type the set lacks in front of the set and
    // of the owned items; returns the record it was given.
    InventoryUserData& FillEmptyInventoryDataWithUserCurrentEq(InventoryUserData& eq) const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // How one walk over the item types picks: the arena each type is looked up at, the items
    // given as they are, the ids never drawn and the level of every owned item.
    struct InventoryDraw {
        std::function<std::int32_t(const std::string& type)> lookupArena;
        std::vector<::Game::ItemData> forced;
        std::vector<std::string> banned;
        std::int32_t level = 0;
    };
    InventoryUserData DrawInventory(const InventoryDraw& draw) const;
    template <typename Counts>
    EquipmentStatisticsData Sum(const std::vector<std::string>& itemIds, const std::vector<std::int32_t>& levels,
                                Counts counts) const;

    Environment environment_;
    std::shared_ptr<ComponentsConfig> config_;
    std::vector<ComponentPtr> catalogue_;
    std::map<std::string, ComponentPtr> index_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace Game
