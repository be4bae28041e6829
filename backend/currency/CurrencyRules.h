#pragma once

#include <cstdint>
#include <optional>

namespace Halvoran::GameBackend {

// The wallet arithmetic the title applies and the client repeats on its copy. Both sides must
// compute exactly the same numbers, or the local wallet drifts until the next login; the case
// table tests/fixtures/economy_rules_cases.json holds them for both.
struct CurrencyRules {
    // The coins that gems buy at the ratio; none for no gems, a negative count or ratio, or a
    // product beyond 64 bits (all of which the title refuses).
    static std::optional<std::int64_t> ExchangeCoins(std::int64_t gems, std::int64_t ratio);
    // A won match's coins: the prize, or while the pass is premium the prize times the bonus,
    // both taken as single-precision numbers and the product truncated.
    static std::int64_t WinPrize(std::int64_t prize, bool premium, float currencyBonus);
};

}  // namespace Halvoran::GameBackend
