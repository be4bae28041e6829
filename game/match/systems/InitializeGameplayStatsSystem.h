#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/InventoryUserData.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

class ComponentsService;
struct GameplayPlayerData;

// Each side's equipment becomes the physics of its balls: for the player and then the opponent,
// the equipped set at its owned levels is summed per ball type (the outfit and that type's ball)
// and handed to the balls controller, which passes the sums through the type's curves. Runs
// after the balls are initialized and before the first possession applies a side's values.
// Needs the match state, the balls controller and the components service in the match context.
class InitializeGameplayStatsSystem final : public Dalvo::IInitializeSystem,
                                            private MatchContextLookup {
public:
    InitializeGameplayStatsSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;

    // The side's current set (its item ids) and the owned level of each, in set order. An
    // inventory without its current set is a programming error (InvalidOperationException); a
    // set item the side does not own counts at level 0, with an error line.
    static std::vector<std::string> EquippedSet(const Halvoran::GameBackend::InventoryUserData& inventory);
    static std::vector<std::int32_t> EquippedLevels(const Halvoran::GameBackend::InventoryUserData& inventory,
                                                    const std::vector<std::string>& set);

    // The match loader equips a side that comes without an inventory, without a table of sets,
    // or with a current set the table lacks, with a starter inventory; until matches are loaded through it, a side reaching the
    // match unequipped is equipped here the same way. The draw goes through the engine's one
    // random source, so a seeded run draws the same starter every time.
    static void EquipIfMissing(std::shared_ptr<GameplayPlayerData>& side, const ComponentsService& components);
};

}  // namespace Game
