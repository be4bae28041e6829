#pragma once

#include <memory>
#include <string>

#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class AnalyticsEventsWrapper;
class GameTutorialWindow;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;

// A new tutorial step is in force: the step's own action runs (the player's possession starts,
// the ball rotation control comes or goes, the tutorial score shows), its start is reported and
// the overlay shows it. Only in Tutorial matches; every event of a batch is one step.
class GameTutorialStepUpdatedReactSystem final : public MatchReactiveSystem<GameTutorialStepUpdatedEvent>,
                                                 public Dalvo::ITearDownSystem {
public:
    // Seconds "PitcherCompleted" stands before it finishes itself.
    static constexpr float CompletedStepSeconds = 3.0F;

    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;
    // A pending finish of "PitcherCompleted" goes with the match: it must not reach the next one.
    void TearDown() override;

protected:
    void Execute(Events& events) override;

private:
    void OnStepUpdated();
    void PerformStepAction(const std::string& stepId);
    void StartPlayerPossession();
    // The possession of a resumed step starts only in a fresh match: the same step reached within
    // a running match follows a possession already under way.
    void StartPlayerPossessionInFreshMatch();
    void AutoChooseIfOn();
    std::shared_ptr<GameTutorialWindow> TutorialWindow() const;

    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayWindow> gameplayWindow_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
};

}  // namespace Game
