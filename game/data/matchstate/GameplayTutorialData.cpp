/*
 * Finds the current and next step of a tutorial scenario from the stored progress index, and moves
 * that index back to a checkpoint on resuming. Step lookups share one range check and give null
 * instead of failing, so the name tests simply answer false.
 */
#include "game/data/matchstate/GameplayTutorialData.h"

namespace Game {

const GameTutorialStepData* GameplayTutorialData::StepAt(long long index) const {
    if (!scenarioProgress || !scenarioData) return nullptr;
    if (index < 0 || index >= static_cast<long long>(scenarioData->Steps.size())) return nullptr;
    return &scenarioData->Steps[static_cast<std::size_t>(index)];
}

const GameTutorialStepData* GameplayTutorialData::currentStep() const {
    if (!scenarioProgress) return nullptr;
    return StepAt(scenarioProgress->LastScenarioStepId);
}

const GameTutorialStepData* GameplayTutorialData::nextStep() const {
    if (!scenarioProgress) return nullptr;
    // Widened before adding, so the largest stored index cannot overflow; a stored -1 makes step 0
    // the next one.
    return StepAt(static_cast<long long>(scenarioProgress->LastScenarioStepId) + 1);
}

bool GameplayTutorialData::IsCurrentStep(const std::string& stepName) const {
    if (!IsTutorial) return false;
    const auto* step = currentStep();
    return step && step->ID == stepName;
}

bool GameplayTutorialData::IsNextStep(const std::string& stepName) const {
    if (!IsTutorial) return false;
    const auto* step = nextStep();
    return step && step->ID == stepName;
}

bool GameplayTutorialData::IsCurrentScenario(const std::string& scenarioName) const {
    return IsTutorial && scenarioData && scenarioData->scenarioId == scenarioName;
}

void GameplayTutorialData::ResumeAtCheckpoint() {
    if (!scenarioProgress || !scenarioData) return;
    const auto count = static_cast<long long>(scenarioData->Steps.size());
    long long index = scenarioProgress->LastScenarioStepId;
    // With checkpoints at 0 and 3, a stored 5 becomes 3 and a stored 2 becomes 0. The walk stops
    // at 0 even if that step is no checkpoint.
    if (count > 0 && index >= 1 && index < count) {
        while (index > 0 && !scenarioData->Steps[static_cast<std::size_t>(index)].IsCheckpoint) --index;
    } else {
        index = 0;
    }
    scenarioProgress->LastScenarioStepId = static_cast<std::int32_t>(index);
}

}  // namespace Game
