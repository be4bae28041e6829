/*
 * Checks the pass definition and reports each broken rule under its "battlePass." path, so one
 * pass over the node can list several problems at once. It changes no value and does not stop at
 * the first problem.
 */
#include "backend/battlepass/PlayFabBattlePassConfigNode.h"

#include <cstddef>
#include <cstdint>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabBattlePassConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    const BattlePassData& pass = battlePass;
    check.RequireAtLeast("battlePass.hardCurrencyCostForLevel", pass.hardCurrencyCostForLevel, std::int32_t{0});
    check.RequireAtLeast("battlePass.hardCurrencyCostForPremium", pass.hardCurrencyCostForPremium, std::int32_t{0});
    // Each level must need at least 1 experience.
    for (std::size_t i = 0; i < pass.experienceNeeded.size(); ++i)
        check.RequireAtLeast("battlePass." + ConfigProblems::Item("experienceNeeded", i), pass.experienceNeeded[i],
                             std::int32_t{1});
    check.RequireAtLeast("battlePass.maxTokens", pass.maxTokens, std::int32_t{0});
    // A factor of 1 or more means premium never lowers the token cap.
    check.RequireAtLeast("battlePass.maxTokensMultiplierPremium", pass.maxTokensMultiplierPremium, 1.0f);
    check.RequireAtLeast("battlePass.tokensRegenerationValue", pass.tokensRegenerationValue, std::int32_t{0});
    // The length of a period divides the time since the last calculation.
    check.RequireAbove("battlePass.tokenRegenerationTime", pass.tokenRegenerationTime, 0.0f);
    // The lists run parallel to experienceNeeded: 50 levels need 50 free and 50 premium rewards. A
    // different length would leave levels without a reward or rewards without a level.
    if (pass.freeRewards.size() != pass.experienceNeeded.size())
        check.Add("battlePass.freeRewards", "must hold one reward per level");
    if (pass.premiumRewards.size() != pass.experienceNeeded.size())
        check.Add("battlePass.premiumRewards", "must hold one reward per level");
}

}  // namespace Halvoran::GameBackend
