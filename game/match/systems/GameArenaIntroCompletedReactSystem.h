#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Services {
class PerformanceQualityService;
}

namespace Game {

class GameplayStateData;

// The intro has landed: the side that throws first gets the lane, and the frame rate measured over
// the flight is stored while none is.
class GameArenaIntroCompletedReactSystem final : public MatchReactiveSystem<GameArenaIntroCompletedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<::Services::PerformanceQualityService> quality_;
};

}  // namespace Game
