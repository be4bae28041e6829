/*
 * Checks the chest list for entries that cannot be looked up, and fills the node from imported
 * data.
 */
#include "backend/chests/PlayFabChestsConfigNode.h"

#include <cstddef>

#include "framework/config/ConfigProblems.h"

namespace Halvoran::GameBackend {

void PlayFabChestsConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (!chests[i]) {
            // The entry is null, so the loop moves on before the id check would dereference it. A
            // list of one null entry and one with an empty id yields two problems, for indexes 0
            // and 1.
            check.Add(ConfigProblems::Item("chests", i), "is no chest definition");
            continue;
        }
        check.RequireNotEmpty(ConfigProblems::Item("chests", i, "chestId"), chests[i]->chestId);
    }
}

void PlayFabChestsConfigNode::SetData(const std::vector<std::shared_ptr<ChestData>>& chestsData,
                                      std::optional<std::string_view> supportChestData,
                                      std::optional<std::string_view> victoryChestData) {
    // Copies the pointers, not the chests: a later change to a chest object shows on both sides.
    chests = chestsData;
    SupportChestId = supportChestData ? std::string(*supportChestData) : std::string();
    VictoryChestId = victoryChestData ? std::string(*victoryChestData) : std::string();
}

}  // namespace Halvoran::GameBackend
