/*
 * Checks the skillshot event's definition and appends what it finds to the caller's list, without
 * stopping at the first problem.
 */
#include "backend/skillshot/PlayFabSkillshotConfigNode.h"

#include <cstddef>
#include <cstdint>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabSkillshotConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    check.RequireAtLeast("skillshotConfig.resetTime", skillshotConfig.resetTime, std::int32_t{0});
    const auto& modes = skillshotConfig.modes;
    // Comparing neighbours is enough to prove the whole list rising. Thresholds 10, 20, 20 give
    // one problem, at r = 2, because equal values fail too; a mode with fewer than two rewards
    // passes this check.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].modeName.empty()) check.Add("skillshotConfig." + ConfigProblems::Item("modes", i), "names no mode");
        // The title pays the lowest threshold reached first: they rise, one reward each.
        for (std::size_t r = 1; r < modes[i].rewards.size(); ++r)
            if (modes[i].rewards[r].pointsThreshold <= modes[i].rewards[r - 1].pointsThreshold)
                check.Add("skillshotConfig." + ConfigProblems::Item("modes", i, "rewards"),
                          "must hold rising thresholds");
    }
}

}  // namespace Halvoran::GameBackend
