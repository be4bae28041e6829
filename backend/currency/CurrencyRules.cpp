/*
 * Computes wallet amounts with pure functions that refuse or truncate rather than round.
 */
#include "backend/currency/CurrencyRules.h"

namespace Halvoran::GameBackend {

std::optional<std::int64_t> CurrencyRules::ExchangeCoins(std::int64_t gems, std::int64_t ratio) {
    if (gems <= 0 || ratio < 0) return std::nullopt;
    std::int64_t coins = 0;
    if (__builtin_mul_overflow(gems, ratio, &coins)) return std::nullopt;
    return coins;
}

std::int64_t CurrencyRules::WinPrize(std::int64_t prize, bool premium, float currencyBonus) {
    if (!premium) return prize;
    // The cast drops the fraction: a prize of 125 at a bonus of 1.5 is 187.5 and pays 187.
    return static_cast<std::int64_t>(static_cast<float>(prize) * currencyBonus);
}

}  // namespace Halvoran::GameBackend
