/*
 * Finds a scenario's stored progress by linear search, skipping null records and handing back the
 * shared record itself.
 */
#include "game/data/tutorial/TutorialProgressData.h"

namespace Game {

std::shared_ptr<TutorialScenarioProgressData> TutorialProgressData::GetScenarioData(const std::string& scenarioId) const {
    for (const auto& record : scenariosProgress)
        if (record && record->ScenarioId == scenarioId) return record;
    return nullptr;
}

}  // namespace Game
