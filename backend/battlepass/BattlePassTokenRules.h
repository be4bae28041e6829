#pragma once

#include <cstdint>

#include "base/time/DateTime.h"

namespace Halvoran::GameBackend {

// The pass's token regeneration, which the title computes the same way (checked by one case
// table): whole periods since the last calculation add tokensRegenerationValue each, up to a cap
// of maxTokens, times the premium factor while premium is active.
struct BattlePassTokenRules {
    struct Definition {
        std::int32_t maxTokens = 0;
        float maxTokensMultiplierPremium = 1.0f;
        std::int32_t tokensRegenerationValue = 0;
        float tokenRegenerationTime = 0.0f;
    };
    struct Tokens {
        std::int32_t tokens = 0;
        DateTime lastTokensCalculationTime;
        // Whether a period had run out (the module then tells its listeners).
        bool refreshed = false;
    };

    // The tokens at now. Nothing changes while the current period runs, and a period that is not
    // positive regenerates nothing. At the cap the calculation time stays; below it the time moves
    // by the whole periods counted, so a started period is not lost.
    static Tokens Refresh(std::int32_t tokens, DateTime lastTokensCalculationTime, DateTime now, bool premium,
                          const Definition& definition);
    // The cap as a float, as the tokens are compared with it.
    static float Cap(const Definition& definition, bool premium);
};

}  // namespace Halvoran::GameBackend
