#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::GameBackend {
class ISkillshotService;
}

namespace Halvoran::UI {
class IUIService;
}

namespace Services {
class PerformanceQualityService;
}

namespace Game {

class GameplayStateData;

// The intro has landed: the side that throws first gets the lane (in a player's first skillshot
// run only once the pin points have been shown), and the frame rate measured over the flight is
// stored while none is.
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

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<::Services::PerformanceQualityService> quality_;
    std::shared_ptr<Halvoran::GameBackend::ISkillshotService> skillshot_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
};

}  // namespace Game
