/*
 * Keeps the node's scenario index in step with its three scenario fields, and looks up the
 * opponent's forced and banned equipment. Both hooks let the base do its work first, then rebuild
 * the index from nothing. The lookups scan their lists in stored order and return a copy from the
 * first match.
 */
#include "game/data/tutorial/TutorialConfig.h"

#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Game {

void TutorialConfig::OnDeserialization(const void* sender) {
    ConfigNode::OnDeserialization(sender);
    RebuildScenarioIndex();
}

void TutorialConfig::OnContentExternallyUpdated() {
    ConfigNode::OnContentExternallyUpdated();
    RebuildScenarioIndex();
}

void TutorialConfig::RebuildScenarioIndex() {
    tutorialScenarios.Clear();
    // The array order settles a shared id: pitcher wins over accuracy, and both win over menu.
    const std::shared_ptr<ITutorialScenarioData> scenarios[] = {pitcherScenario, accuracyScenario, menuBaseScenario};
    for (const auto& scenario : scenarios) {
        // A node without a scenario simply has no such tutorial.
        if (!scenario) continue;
        // The progression finds scenarios by id: a second one of an id could never be reached.
        if (!tutorialScenarios.TryAdd(scenario->ScenarioId(), scenario))
            Halvoran::Log::Error(Halvoran::Text::FormatWith(
                "TutorialConfig: the scenario id '{0}' is used twice; the later scenario is left out.",
                scenario->ScenarioId()));
    }
}

std::vector<ItemData> TutorialConfig::TryGetForcedAiEq(std::int32_t arena, std::int32_t matchNo) const {
    // An always-entry for arena 2 listed ahead of one for arena 2, match 3 hides it: asking for
    // (2, 3) returns the always-entry's items.
    for (const auto& entry : ForcedAiEqConfig)
        if (entry.arenaNo == arena && (entry.matchNo == matchNo || entry.useAlwaysForArena)) return entry.itemData;
    return {};
}

std::vector<std::string> TutorialConfig::TryGetBannedAiEq(std::int32_t arena) const {
    for (const auto& entry : BannedAiEq)
        if (entry.arenaNo == arena) return entry.itemData;
    return {};
}

}  // namespace Game
