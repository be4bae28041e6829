#pragma once

#include <memory>
#include <string>

#include "game/data/events/ProjectEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class AnalyticsEventsWrapper;
class DevToDevAnalyticsService;
class GameplayStateData;
class GameplayTutorialData;

// The current tutorial step is done: the scenario moves on by one step and the new step is put
// in force. The last step completes the scenario; the tutorial then goes on with the next
// scenario in the same match, or ends and leaves the match. Progress is saved at checkpoints and
// at a scenario's completion. Only in Tutorial matches; every event of a batch finishes one step.
class GameTutorialStepFinishedReactSystem final : public MatchReactiveSystem<GameTutorialStepFinishedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void FinishCurrentStep();
    // Puts the next scenario in place of the completed one; false when there is none to play.
    bool ContinueWithNextScenario(const std::string& nextTutorialId);
    // The tutorial is over: the overlay goes, the throw attempts are reported and the match is left.
    void FinishTutorial();

    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    std::shared_ptr<DevToDevAnalyticsService> devToDev_;
};

}  // namespace Game
