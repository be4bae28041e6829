/*
 * Turns what each side has equipped into statistics for its balls, once, when the match
 * initializes. For each side the inventory is first made usable, then the equipped item ids and
 * their owned levels are read as two parallel lists, and the components service combines them per
 * ball type for the balls controller. The equipping has to come first, since reading the set
 * throws when the inventory does not hold it. A starter inventory handed out here stays in the
 * match state for whoever reads it later.
 */
#include "game/match/systems/InitializeGameplayStatsSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/match/PlayerType.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/ball/BowlingBallsController.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;

// The bus is accepted but not kept, as nothing here raises an event.
InitializeGameplayStatsSystem::InitializeGameplayStatsSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer,
                                                             Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext) {}

void InitializeGameplayStatsSystem::Initialize() {
    const auto stateData = FromMatch<GameplayStateData>();
    const auto balls = FromMatch<BowlingBallsController>();
    const auto components = FromMatch<ComponentsService>();
    if (!stateData || !balls) return;
    if (!components) {
        // Without the catalogue no ball has values to throw with; say so rather than roll
        // weightless balls.
        Halvoran::Log::Error("InitializeGameplayStatsSystem: the match context holds no ComponentsService.");
        return;
    }
    // Pointers to the state's own shared pointers, not copies of them: EquipIfMissing may create a
    // whole new record, and through a copy that record would never reach the match state.
    const std::pair<PlayerType, std::shared_ptr<GameplayPlayerData>*> sides[] = {
        {PlayerType::Player, &stateData->playerData}, {PlayerType::Opponent, &stateData->opponentData}};
    for (const auto& [side, data] : sides) {
        EquipIfMissing(*data, *components);
        // Taken only after EquipIfMissing, which guarantees both the record and its inventory and
        // may have replaced the inventory; a reference taken earlier could point at the old one.
        const InventoryUserData& inventory = *(*data)->inventoryData;
        const auto set = EquippedSet(inventory);
        const auto levels = EquippedLevels(inventory, set);
        for (const BowlingBallType type : {BowlingBallType::HEAVY, BowlingBallType::FAST, BowlingBallType::ACCURACY})
            balls->InitializeStats(components->GetEquipmentStatisticsForBall(set, levels, type), static_cast<int>(side),
                                   static_cast<int>(type));
    }
}

// An absent current id is not rejected by itself; it goes through the same lookup as a present
// one. A missing table and a missing entry both end in the exception.
std::vector<std::string> InitializeGameplayStatsSystem::EquippedSet(const InventoryUserData& inventory) {
    const std::string setId = inventory.equippedSet.value_or(std::string());
    if (inventory.equippedSets) {
        const auto found = inventory.equippedSets->find(setId);
        if (found != inventory.equippedSets->end()) return found->second;
    }
    throw Halvoran::InvalidOperationException(Halvoran::Text::FormatWith("The inventory has no set \"{0}\".", setId));
}

std::vector<std::int32_t> InitializeGameplayStatsSystem::EquippedLevels(const InventoryUserData& inventory,
                                                                        const std::vector<std::string>& set) {
    // Entry i is the level of set[i], so each item must push exactly one value. A set of three
    // items owned at levels 4 and 2, with the middle one not owned, gives 4, 0, 2.
    std::vector<std::int32_t> levels;
    levels.reserve(set.size());
    for (const auto& itemId : set) {
        const auto owned = std::find_if(inventory.ownedItems.begin(), inventory.ownedItems.end(),
                                        [&itemId](const auto& item) { return item.itemId == itemId; });
        // A set naming an item the side lacks still plays: that item counts at level 0.
        if (owned == inventory.ownedItems.end()) {
            Halvoran::Log::Error(Halvoran::Text::FormatWith(
                "InitializeGameplayStatsSystem: the equipped item \"{0}\" is not owned; it counts at level 0.", itemId));
            levels.push_back(0);
            continue;
        }
        levels.push_back(owned->level);
    }
    return levels;
}

void InitializeGameplayStatsSystem::EquipIfMissing(std::shared_ptr<GameplayPlayerData>& side,
                                                   const ComponentsService& components) {
    if (!side) side = std::make_shared<GameplayPlayerData>();
    // A current set the table does not hold would leave the side with nothing to play; it plays a
    // starter set as a side without sets does.
    if (const auto& inventory = side->inventoryData; inventory && inventory->equippedSets &&
                                                     inventory->equippedSets->contains(inventory->equippedSet.value_or("")))
        return;
    // The whole inventory is replaced, not just its set, so the levels read afterwards come from
    // the starter's items. The old inventory object is left unchanged for anyone else who holds
    // it.
    side->inventoryData = std::make_shared<InventoryUserData>(components.GetRandomizedStarterInventoryUserData());
}

}  // namespace Game
