#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"
#include "platform/tween/Tween.h"

namespace Game {

class GameplayStateData;

// The ball's slow-ins and slow-outs, the last of a pass: the engine's time scale tweens to the
// target on unscaled time, so that the slowing does not slow itself; a target below 0.99 counts
// as a slow motion of the match.
class GameSlowMotionReactSystem final : public MatchReactiveSystem<GameSlowMotionEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    static constexpr float SlowMotionBelow = 0.99F;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    ::Engine::Tweening::Tween timeScaleTween_;
};

}  // namespace Game
