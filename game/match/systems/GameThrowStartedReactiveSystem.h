#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayStateData;
class GameplayWindow;

// The pull's start: the turn is throwing, the aim control goes and the thrower's gauge comes.
class GameThrowStartedReactiveSystem final : public MatchReactiveSystem<GameThrowStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayWindow> window_;
};

}  // namespace Game
