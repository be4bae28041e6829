/*
 * Checks the loaded wheel config field by field and goes on after a broken rule, so one pass can
 * report several problems.
 */
#include "backend/luckywheel/PlayFabLuckyWheelConfigNode.h"

#include <cstddef>
#include <cstdint>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabLuckyWheelConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    const LuckyWheelConfig& wheel = luckyWheelConfig;
    // The interval is added to its start and the reset time is waited for.
    check.RequireAtLeast("luckyWheelConfig.Interval", wheel.Interval, std::int32_t{1});
    // Zero is allowed here: such a wheel offers no free spins.
    check.RequireAtLeast("luckyWheelConfig.FreeClaimsPerInterval", wheel.FreeClaimsPerInterval, std::int32_t{0});
    check.RequireAtLeast("luckyWheelConfig.TokenCost", wheel.TokenCost, std::int32_t{1});
    if (wheel.Rewards.empty()) check.Add("luckyWheelConfig.Rewards", "must hold at least one slot");
    // The slot's index goes into the reported name, so a negative weight can be traced to its
    // slot; a weight of 0 passes.
    for (std::size_t i = 0; i < wheel.Rewards.size(); ++i)
        check.RequireAtLeast("luckyWheelConfig." + ConfigProblems::Item("Rewards", i, "Probability"),
                             wheel.Rewards[i].Probability, 0.0f);
}

}  // namespace Halvoran::GameBackend
