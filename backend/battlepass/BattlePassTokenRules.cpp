/*
 * Works out how many tokens a pass holds at a given moment. Both functions use only their
 * arguments: the caller supplies the clock value and the premium state, and stores the returned
 * count and time itself.
 */
#include "backend/battlepass/BattlePassTokenRules.h"

#include <cmath>

namespace Halvoran::GameBackend {

// A fractional cap is kept: 5 tokens times 1.5 give 7.5, so 7 gained tokens are still below it,
// while 8 are cut to 7.
float BattlePassTokenRules::Cap(const Definition& definition, bool premium) {
    return static_cast<float>(definition.maxTokens) * (premium ? definition.maxTokensMultiplierPremium : 1.0f);
}

BattlePassTokenRules::Tokens BattlePassTokenRules::Refresh(std::int32_t tokens, DateTime lastTokensCalculationTime,
                                                           DateTime now, bool premium, const Definition& definition) {
    Tokens result{tokens, lastTokensCalculationTime, false};
    // A period of zero or less would divide by zero (or count backwards): such a pass regenerates nothing.
    if (!(definition.tokenRegenerationTime > 0.0f)) return result;
    const DateTime last = DateTime::SpecifyKind(lastTokensCalculationTime, DateTimeKind::Utc);
    const double elapsed = (now - last).TotalSeconds();
    if (elapsed < definition.tokenRegenerationTime) return result;
    // With 3 tokens, a period of 100 s, 2 tokens per period and 250 s elapsed, 2 periods give 7
    // tokens; the time moves by 200 s and 50 s stay counted.
    const auto periods = static_cast<std::int64_t>(std::trunc(elapsed / definition.tokenRegenerationTime));
    // The sum is 64-bit so that a long absence cannot overflow before the cap is applied.
    const std::int64_t gained = static_cast<std::int64_t>(tokens) + periods * definition.tokensRegenerationValue;
    const float cap = Cap(definition, premium);
    result.refreshed = true;
    if (cap <= static_cast<float>(gained)) {
        result.tokens = static_cast<std::int32_t>(cap);
        return result;
    }
    result.tokens = static_cast<std::int32_t>(gained);
    result.lastTokensCalculationTime =
        last.AddSeconds(static_cast<double>(periods) * static_cast<double>(definition.tokenRegenerationTime));
    return result;
}

}  // namespace Halvoran::GameBackend
