#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/inventory/InventoryConfig.h"

namespace Halvoran::GameBackend {

// The item arithmetic the title applies and the client repeats on its copy: how many copies an
// item can still use, what the rest is worth, and whether it can be raised a level. Both sides
// must compute exactly the same numbers; the case table tests/fixtures/economy_rules_cases.json
// holds them for both.
struct UpgradeRules {
    // The level an item stops at: entries − 2, 0 for a table of fewer than two entries. The
    // card's maxed look, the upgrade check below and the title's check all stop here, so an item
    // drawn as upgradable can always be upgraded.
    static std::int32_t MaxLevel(const std::vector<ItemUpgradeData>& table);
    // The copies an item at that level can still use: itemsNeeded summed from the level up to
    // the entry before the last, as CanUpgrade never reaches the last entry. 0 at or past the
    // top level (entries − 2), and so for a table of fewer than three entries.
    static std::int64_t CopyCap(const std::vector<ItemUpgradeData>& table, std::int32_t level);
    // The coins paid for surplus copies at the rate; none when the product passes 64 bits.
    static std::optional<std::int64_t> ConversionCoins(std::int64_t surplus, std::int64_t rate);
    // Whether an item at that level with those copies and coins can be raised one level: below
    // entries − 2, and the copies and coins of entry level + 1 at hand.
    static bool CanUpgrade(const std::vector<ItemUpgradeData>& table, std::int32_t level, std::int64_t copies,
                           std::int64_t coins);
};

}  // namespace Halvoran::GameBackend
