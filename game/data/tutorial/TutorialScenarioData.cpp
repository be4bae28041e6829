/*
 * Copies a scenario's steps in their order, leaving out the disabled ones when the caller asks for
 * it.
 */
#include "game/data/tutorial/TutorialScenarioData.h"

namespace Game {

TutorialScenarioData::TutorialScenarioData(const TutorialScenarioData& copy, bool excludeDisabledSteps)
    : isEnabled(copy.isEnabled) {
    for (const auto& step : copy.Steps)
        if (!excludeDisabledSteps || step.IsEnabled()) Steps.push_back(step);
}

}  // namespace Game
