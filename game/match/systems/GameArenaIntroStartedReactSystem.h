#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::UI {
class IUIService;
}

namespace Services {
class PerformanceQualityService;
}

namespace Game {

class GameplayTutorialData;

// The intro begins: its camera flight is queued, the frame rate is measured over it while none is
// stored yet, a tutorial's overlay is told, and the balls' information pane comes up.
class GameArenaIntroStartedReactSystem final : public MatchReactiveSystem<GameArenaIntroStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    std::shared_ptr<::Services::PerformanceQualityService> quality_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
};

}  // namespace Game
