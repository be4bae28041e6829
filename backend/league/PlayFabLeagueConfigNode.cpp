/*
 * Checks the league tables entry by entry and adds what it finds to the caller's problem list,
 * each under a path that names the table, the index and the field.
 */
#include "backend/league/PlayFabLeagueConfigNode.h"

#include <cstddef>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabLeagueConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    const auto& ranges = leagueConfig.PromotionRanges;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string path = "leagueConfig." + ConfigProblems::Item("PromotionRanges", i);
        // The end is compared with the start only when the start itself holds, so FromPos -1 with
        // ToPos -5 is reported once, for FromPos. Equal ends pass as a band of one position. The
        // reward bands below follow the same pattern.
        if (check.RequireAtLeast(path + ".FromPos", ranges[i].FromPos, 0))
            check.RequireAtLeast(path + ".ToPos", ranges[i].ToPos, ranges[i].FromPos);
        check.RequireAtLeast(path + ".MinPoints", ranges[i].MinPoints, std::int64_t{0});
    }
    const auto& rewards = leagueConfig.Rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const std::string path = "leagueConfig." + ConfigProblems::Item("Rewards", i);
        if (check.RequireAtLeast(path + ".StartPos", rewards[i].StartPos, 0))
            check.RequireAtLeast(path + ".EndPos", rewards[i].EndPos, rewards[i].StartPos);
        check.RequireAtLeast(path + ".Reward.count", rewards[i].Reward.count, 1);
    }
    const auto& tiers = leagueConfig.Tiers;
    for (std::size_t i = 0; i < tiers.size(); ++i)
        check.RequireAtLeast("leagueConfig." + ConfigProblems::Item("Tiers", i, "CardsBonus"), tiers[i].CardsBonus,
                             0.0f);
}

}  // namespace Halvoran::GameBackend
