#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/title/TitleTables.h"

// The economy's rules the client mirrors on its own copy of the wallet and the inventory. They are
// computed here exactly as the client computes them (tests/fixtures/economy_rules_cases.json is
// the one table of cases both sides are checked against), or balances drift until the next login.
namespace Server::Economy::Rules {

// Whether an item at the level can still be raised: level < entries - 2, so the last entry of a
// table is never a price.
bool CanRaiseLevel(const std::vector<UpgradeStep>& table, std::int64_t level);

// The copies an item at the level can still use: the copies of the steps it can still take,
// Σ itemsNeeded[level .. entries - 2] while level < entries - 2, else 0 (the top converts every copy).
std::int64_t CopyCap(const std::vector<UpgradeStep>& table, std::int64_t level);

// Coins paid for surplus copies at the rate; nothing when the 64-bit product overflows.
std::optional<std::int64_t> ConversionCoins(std::int64_t surplus, std::int64_t rate);

// Coins an exchange of a positive amount of gems gives at the ratio; nothing for an amount that
// is not positive or a product beyond 64 bits.
std::optional<std::int64_t> ExchangeCoins(std::int64_t gems, std::int64_t ratio);

// Whether the upgrade from the level may be paid with these copies and coins (CanRaiseLevel, then
// copies ≥ itemsNeeded and coins ≥ softCurrencyNeeded of entry level + 1).
bool CanUpgrade(const std::vector<UpgradeStep>& table, std::int64_t level, std::int64_t copies, std::int64_t coins);

// A won match's coins: the prize, or trunc(float32(prize) × float32(bonus)) while the pass is
// premium, as the client's match end adds them.
std::int64_t WinCoins(std::int64_t prize, bool premium, float bonus);

}  // namespace Server::Economy::Rules
