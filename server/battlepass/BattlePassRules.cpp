/*
 * Computes tokens, seasons, days and levels from the pass table and a given time, without touching
 * any store. Seasons and days share one count of whole periods from the origin, while tokens count
 * from the time kept in TokenState. RefreshTokens and AddExperience change the caller's values in
 * place.
 */
#include "server/battlepass/BattlePassRules.h"

#include <algorithm>

namespace Server::BattlePass::Rules {

namespace {

using Halvoran::DateTime;
using Halvoran::TimeSpan;

// A time before the origin and a period of no length both give 0, which also keeps zero out of the
// division.
std::int64_t PeriodsSinceOrigin(std::int64_t originTicks, DateTime now, std::int64_t periodTicks) {
    if (periodTicks <= 0 || now.Ticks() < originTicks) return 0;
    return (now.Ticks() - originTicks) / periodTicks;
}

}  // namespace

float TokenCap(const BattlePassTable& pass, bool premium) {
    return static_cast<float>(pass.maxTokens) * (premium ? pass.maxTokensMultiplierPremium : 1.0f);
}

bool RefreshTokens(const BattlePassTable& pass, bool premium, TokenState& state, DateTime now) {
    const float period = pass.tokenRegenerationTime;
    if (!(period > 0.0f)) return false;
    const DateTime last = DateTime::SpecifyKind(state.lastTokensCalculationTime, Halvoran::DateTimeKind::Utc);
    if ((last.AddSeconds(period) - now).Ticks() > 0) return false;
    const double elapsed = (now - last).TotalSeconds();
    // With a period of 600 seconds, 1500 elapsed give 2 periods; below the cap the time moves on
    // by 1200 and the other 300 count toward the next.
    const int periods = static_cast<int>(elapsed / static_cast<double>(period));
    state.tokens += periods * pass.tokensRegenerationValue;
    const float cap = TokenCap(pass, premium);
    if (cap <= static_cast<float>(state.tokens))
        state.tokens = static_cast<int>(cap);
    else
        state.lastTokensCalculationTime = last.AddSeconds(static_cast<double>(static_cast<float>(periods) * period));
    return true;
}

std::int64_t SeasonIndex(const BattlePassTable& pass, DateTime now) {
    return PeriodsSinceOrigin(pass.originTicks, now, pass.seasonDays * TimeSpan::TicksPerDay);
}

DateTime SeasonEnd(const BattlePassTable& pass, std::int64_t season) {
    return DateTime(pass.originTicks + (season + 1) * pass.seasonDays * TimeSpan::TicksPerDay, Halvoran::DateTimeKind::Utc);
}

std::int64_t DayIndex(const BattlePassTable& pass, DateTime now) {
    return PeriodsSinceOrigin(pass.originTicks, now, TimeSpan::TicksPerDay);
}

void AddExperience(const BattlePassTable& pass, int& level, int& experience, int amount) {
    const int last = pass.Levels() - 1;
    if (last < 0) return;
    level = std::clamp(level, 0, last);
    experience = std::max(0, experience) + std::max(0, amount);
    // One amount can fill several levels: with needs of 100 and 150, level 0 with 80 experience
    // and 200 more becomes level 2 with 30 left, if the pass has levels beyond that.
    while (level < last && experience >= pass.experienceNeeded[static_cast<std::size_t>(level)]) {
        experience -= pass.experienceNeeded[static_cast<std::size_t>(level)];
        ++level;
    }
    if (level == last) experience = std::min(experience, pass.experienceNeeded[static_cast<std::size_t>(last)]);
}

}  // namespace Server::BattlePass::Rules
