#pragma once

#include <memory>
#include <string>

#include "game/data/tutorial/TutorialProgressData.h"
#include "game/data/tutorial/TutorialScenarioData.h"
#include "game/data/tutorial/TutorialStepData.h"

namespace Game {

// The running menu tutorial of the application run: the scenario and its stored progress. The
// lobby keeps it for a step-by-step menu tutorial; this run only marks the menu tutorial passed,
// so nothing sets it up and it stays empty.
class MenuTutorialData {
public:
    bool IsStarted = false;
    std::shared_ptr<TutorialScenarioProgressData> scenarioProgress;
    std::shared_ptr<MenuTutorialScenarioData> scenarioData;

    // The step at the stored index; none without progress or scenario, or out of range.
    const MenuTutorialStepData* currentStep() const {
        if (!scenarioProgress || !scenarioData) return nullptr;
        const auto index = scenarioProgress->LastScenarioStepId;
        if (index < 0 || static_cast<std::size_t>(index) >= scenarioData->Steps.size()) return nullptr;
        return &scenarioData->Steps[static_cast<std::size_t>(index)];
    }

    // Started, and running that scenario, not completed.
    bool IsCurrentlyStartedScenario(const std::string& scenarioId) const {
        return IsStarted && scenarioProgress && scenarioProgress->ScenarioId == scenarioId &&
               !scenarioProgress->IsCompleted;
    }
};

}  // namespace Game
