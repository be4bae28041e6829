/*
 * Checks the recharge offer's configuration and appends a message to the caller's list for a
 * missing store key, a negative count or an empty ladder.
 */
#include "backend/upselling/PlayFabUpsellingConfigNode.h"

#include <cstddef>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabUpsellingConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    if (upsellingStoreKey.empty()) check.Add("upsellingStoreKey", "must name the offer's catalog item");
    check.RequireAtLeast("matchesToUpsellingPopup", matchesToUpsellingPopup, std::int32_t{0});
    const auto& levels = upsellingConfig.rewards;
    // An empty ladder would read as fully claimed in the service, which then refuses claims.
    if (levels.empty()) check.Add("upsellingConfig.rewards", "must hold at least one level");
    // The index in the path tells which level is at fault. A value of 0 passes, -1 does not.
    for (std::size_t i = 0; i < levels.size(); ++i)
        check.RequireAtLeast("upsellingConfig." + ConfigProblems::Item("rewards", i, "gemsToRecharge"),
                             levels[i].gemsToRecharge, std::int32_t{0});
}

}  // namespace Halvoran::GameBackend
