#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayStateData;

// Freezes the match's time or lets it run again, the last request of a pass counting. A release
// leaves the time scale to whoever else controls it meanwhile.
class GameChangeStopTimeReactSystem final : public MatchReactiveSystem<GameChangeStopTimeEvent> {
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
