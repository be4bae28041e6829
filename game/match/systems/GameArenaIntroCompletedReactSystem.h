#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayStateData;

// The intro has landed: the side that throws first gets the lane.
class GameArenaIntroCompletedReactSystem final : public MatchReactiveSystem<GameArenaIntroCompletedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
};

}  // namespace Game
