#pragma once

#include <cstdint>

#include "base/time/DateTime.h"
#include "server/title/ProgressionTables.h"

// The pass's rules the client mirrors on its own copy of the pass. Tokens are computed here
// exactly as the client's RefreshTokensLocally computes them (tests/fixtures/
// battle_pass_token_cases.json is the one table of cases both sides are checked against).
namespace Server::BattlePass::Rules {

struct TokenState {
    int tokens = 0;
    Halvoran::DateTime lastTokensCalculationTime;
};

// The token cap: maxTokens, times maxTokensMultiplierPremium while premium, as a float.
float TokenCap(const BattlePassTable& pass, bool premium);

// Brings the tokens up to now: nothing while the running period has time left (or the period has
// no length); else the whole periods gone by add tokensRegenerationValue each. At the cap or
// above it the tokens become the cap (cut to whole tokens) and the calculation time stays;
// below it the time moves on by the whole periods, so a started period is not lost. True when the
// refresh ran (the client tells its listeners then).
bool RefreshTokens(const BattlePassTable& pass, bool premium, TokenState& state, Halvoran::DateTime now);

// The season running at the time: 0 from the origin on (and before it), one more every seasonDays.
std::int64_t SeasonIndex(const BattlePassTable& pass, Halvoran::DateTime now);
// The end of the season of that index (the start of the next one).
Halvoran::DateTime SeasonEnd(const BattlePassTable& pass, std::int64_t season);
// The title day of the time, counted from the origin (for the advertisement limit).
std::int64_t DayIndex(const BattlePassTable& pass, Halvoran::DateTime now);

// Adds experience and rolls levels by experienceNeeded: a level's need taken fills it; at the
// last level the experience stops at that level's need.
void AddExperience(const BattlePassTable& pass, int& level, int& experience, int amount);

}  // namespace Server::BattlePass::Rules
