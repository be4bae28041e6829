#include "game/flow/InitializeTutorialLoaderCommand.h"

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/services/TutorialProgressionService.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

using Services::TutorialProgressionService;

void InitializeTutorialLoaderCommand::PerformStep() {
    const auto& tutorial = environment_.tutorialProgression;
    if (!tutorial) {
        Halvoran::Log::Error("InitializeTutorialLoaderCommand: no TutorialProgressionService is installed; no tutorial "
                             "is started.");
        return;
    }
    if (!tutorial->IsInitialGameTutorialRequired()) return;
    // A tutorial match without its scenario would run without steps and never end, and the
    // lobby would stay hidden behind the running-tutorial flag: the player goes to the lobby.
    if (!tutorial->GetGameTutorialData(TutorialProgressionService::PitcherScenarioId)) {
        Halvoran::Log::Warning(
            "InitializeTutorialLoaderCommand: the \"Pitcher\" tutorial is due, but its scenario is disabled or not "
            "configured; the tutorial match is not started.");
        return;
    }
    tutorial->SetIsGameTutorialInProgress(true);
    if (eventBus) eventBus->Fire<TutorialMatchStartEvent>();
    if (environment_.devToDev) environment_.devToDev->UpdateTutorial(tutorial->GetLastTutorialStepIncremental(false));
}

}  // namespace Game
