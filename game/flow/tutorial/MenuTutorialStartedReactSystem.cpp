/*
 * Marks the menu tutorial passed on a lobby arrival and reports the step to analytics, using the
 * stored flag itself to keep later arrivals silent.
 */
#include "game/flow/tutorial/MenuTutorialStartedReactSystem.h"

#include "framework/logging/Log.h"
#include "game/data/services/TutorialProgressionService.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

void MenuTutorialStartedReactSystem::Initialize() {
    if (!diContainer_) return;
    tutorialProgression_ = diContainer_->GetReference<Services::TutorialProgressionService>();
    devToDev_ = diContainer_->GetReference<DevToDevAnalyticsService>();
}

void MenuTutorialStartedReactSystem::Execute(Events&) {
    if (!tutorialProgression_) return;
    // The flag is a pointer that can be null, so it is checked before its value is read.
    const auto& passed = tutorialProgression_->TutorialMenuPassed;
    if (!passed) {
        Halvoran::Log::Warning("MenuTutorialStartedReactSystem: the player data is not loaded; the menu tutorial "
                               "can't be marked passed.");
        return;
    }
    if (passed->Value()) return;
    passed->SetValue(true);
    // Reached only when the flag has just gone from false to true; missing analytics doesn't
    // prevent the marking.
    if (devToDev_) devToDev_->UpdateTutorial(tutorialProgression_->GetLastTutorialStepIncremental(false));
}

}  // namespace Game
