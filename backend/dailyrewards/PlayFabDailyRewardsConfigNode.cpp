#include "backend/dailyrewards/PlayFabDailyRewardsConfigNode.h"

#include <cstdint>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabDailyRewardsConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    Config::ConfigProblems check(Key(), problems);
    // Both divide the time since the start; without them the module shows no calendar.
    check.RequireAbove("dailyRewardsConfig.DayDuration", dailyRewardsConfig.DayDuration, std::int64_t{0});
    check.RequireAbove("dailyRewardsConfig.Days", dailyRewardsConfig.Days, std::int32_t{0});
}

}  // namespace Halvoran::GameBackend
