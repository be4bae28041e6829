#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayWindow;

// The force meter follows the pull: of the steps a pass gathered, the last one sets the fill by
// the power and the speed text by the power times the ball's base speed.
class GameUpdateForceMeterReactiveSystem final : public MatchReactiveSystem<GameForceMeterUpdateEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayWindow> window_;
};

}  // namespace Game
