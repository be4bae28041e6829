#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;

// The pull's start: the turn is throwing, the aim control and the ball change go, the throw
// overlay and the force meter come, and the opponent's emotes wait for the turn's end. A pull of
// the player also counts as a throw attempt.
class GameThrowStartedReactSystem final : public MatchReactiveSystem<GameThrowStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayWindow> window_;
};

}  // namespace Game
