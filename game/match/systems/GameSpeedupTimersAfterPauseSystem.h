#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayStateData;

// After a pause the opponent's possession timer loses the paused time, so that pausing does not
// buy the computer thinking time; the player's own timer is never shortened. Every return of a
// pass counts, in order, and the events stay for others.
class GameSpeedupTimersAfterPauseSystem final : public MatchReactiveSystem<ReturnFromPauseEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    bool Shortens() const;

    std::shared_ptr<GameplayStateData> stateData_;
};

}  // namespace Game
