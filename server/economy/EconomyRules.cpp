/*
 * Works out upgrade limits, conversion and exchange sums and match coins as pure functions of
 * their arguments, with CanRaiseLevel guarding each use of an upgrade table.
 */
#include "server/economy/EconomyRules.h"

#include <cmath>

namespace Server::Economy::Rules {

namespace {

// Signed overflow is undefined in C++, so the builtin detects it and the caller gets nothing
// instead of a wrapped sum.
std::optional<std::int64_t> Product(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

}  // namespace

bool CanRaiseLevel(const std::vector<UpgradeStep>& table, std::int64_t level) {
    // The size is made signed before the subtraction; unsigned, a table of 0 or 1 entries would
    // wrap to a huge limit. With 5 entries, levels 0 to 2 can be raised and 3 is the top.
    return level >= 0 && level < static_cast<std::int64_t>(table.size()) - 2;
}

std::int64_t CopyCap(const std::vector<UpgradeStep>& table, std::int64_t level) {
    // Passing this means the table has at least 3 entries, so size() - 2 below cannot wrap.
    if (!CanRaiseLevel(table, level)) return 0;
    std::int64_t cap = 0;
    // The last entry is never a price, so it holds no copies either.
    for (std::size_t i = static_cast<std::size_t>(level); i <= table.size() - 2; ++i) cap += table[i].itemsNeeded;
    return cap;
}

std::optional<std::int64_t> ConversionCoins(std::int64_t surplus, std::int64_t rate) { return Product(surplus, rate); }

std::optional<std::int64_t> ExchangeCoins(std::int64_t gems, std::int64_t ratio) {
    if (gems <= 0) return std::nullopt;
    return Product(gems, ratio);
}

bool CanUpgrade(const std::vector<UpgradeStep>& table, std::int64_t level, std::int64_t copies, std::int64_t coins) {
    if (!CanRaiseLevel(table, level)) return false;
    const UpgradeStep& next = table[static_cast<std::size_t>(level) + 1];
    return copies >= next.itemsNeeded && coins >= next.softCurrencyNeeded;
}

std::int64_t WinCoins(std::int64_t prize, bool premium, float bonus) {
    if (!premium) return prize;
    // For a prize of 25 and a bonus of 1.5, 37.5 is cut to 37.
    return static_cast<std::int64_t>(std::trunc(static_cast<float>(prize) * bonus));
}

}  // namespace Server::Economy::Rules
