#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Game {

// The stored progress of one tutorial scenario.
struct TutorialScenarioProgressData {
    std::string ScenarioId;
    bool IsCompleted = false;
    // The last step reached; -1 before the first.
    std::int32_t LastScenarioStepId = -1;

    HALVORAN_FIELDS(TutorialScenarioProgressData) {
        HALVORAN_FIELD(ScenarioId);
        HALVORAN_FIELD(IsCompleted);
        HALVORAN_FIELD(LastScenarioStepId);
    }
};

// The stored tutorial progress: one record per scenario the player has met. Records are shared
// so that a caller holding one changes the stored list.
struct TutorialProgressData {
    std::vector<std::shared_ptr<TutorialScenarioProgressData>> scenariosProgress;

    // The first record of that id (ordinal comparison); none when there is none.
    std::shared_ptr<TutorialScenarioProgressData> GetScenarioData(const std::string& scenarioId) const;

    HALVORAN_FIELDS(TutorialProgressData) { HALVORAN_FIELD(scenariosProgress); }
};

}  // namespace Game
