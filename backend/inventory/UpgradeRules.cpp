/*
 * Reads an item's upgrade table to tell where upgrading stops, how many copies still count and
 * whether one step can be paid for. The methods keep no state, and those that take a table share
 * one bound, TopLevel.
 */
#include "backend/inventory/UpgradeRules.h"

#include <algorithm>

namespace Halvoran::GameBackend {

namespace {
// The highest level an upgrade can reach: one below the last index of the table.
std::int64_t TopLevel(const std::vector<ItemUpgradeData>& table) { return static_cast<std::int64_t>(table.size()) - 2; }
}  // namespace

std::int32_t UpgradeRules::MaxLevel(const std::vector<ItemUpgradeData>& table) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(TopLevel(table), 0));
}

std::int64_t UpgradeRules::CopyCap(const std::vector<ItemUpgradeData>& table, std::int32_t level) {
    const std::int64_t top = TopLevel(table);
    if (level >= top) return 0;
    std::int64_t cap = 0;
    // With five entries and level 1, entries 1, 2 and 3 are summed; a negative level starts at
    // entry 0.
    for (std::int64_t index = std::max<std::int64_t>(level, 0); index <= top; ++index)
        cap += table[static_cast<std::size_t>(index)].itemsNeeded;
    return cap;
}

std::optional<std::int64_t> UpgradeRules::ConversionCoins(std::int64_t surplus, std::int64_t rate) {
    std::int64_t coins = 0;
    if (__builtin_mul_overflow(surplus, rate, &coins)) return std::nullopt;
    return coins;
}

bool UpgradeRules::CanUpgrade(const std::vector<ItemUpgradeData>& table, std::int32_t level, std::int64_t copies,
                              std::int64_t coins) {
    if (level < 0 || level >= TopLevel(table)) return false;
    // Below the top level, level + 1 is at most entries − 2, so the index stays inside the table:
    // with five entries, level 2 reads entry 3.
    const ItemUpgradeData& next = table[static_cast<std::size_t>(level) + 1];
    return copies >= next.itemsNeeded && coins >= next.softCurrencyNeeded;
}

}  // namespace Halvoran::GameBackend
