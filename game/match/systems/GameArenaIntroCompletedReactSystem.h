#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/AccuracyDemonstrationThrow.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::GameBackend {
class ISkillshotService;
}

namespace Halvoran::UI {
class IUIService;
}

namespace Services {
class PerformanceQualityService;
class TutorialProgressionService;
}

namespace Game {

class BowlingBallsController;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class PinsController;

// The intro has landed: the side that throws first gets the lane (in a player's first skillshot
// run only once the pin points have been shown; in a tutorial through its overlay, the accuracy
// tutorial after its demonstration throw), and the frame rate measured over the flight is stored
// while none is. A Tutorial-mode match that found no scenario to run leaves again at once.
class GameArenaIntroCompletedReactSystem final : public MatchReactiveSystem<GameArenaIntroCompletedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    // The pin points before a first skillshot throw; false when they need not or cannot be shown.
    bool ShowSkillshotInfo();
    // A Tutorial-mode match without a scenario has nothing to play and would hold the player (and
    // the lobby, which waits for the tutorial) for good.
    void LeaveTutorialWithoutScenario();
    void PlayAccuracyDemonstration();
    bool AutoPickup() const;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<::Services::PerformanceQualityService> quality_;
    std::shared_ptr<::Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshot_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<PinsController> pins_;
    AccuracyDemonstrationThrow demonstration_;
};

}  // namespace Game
