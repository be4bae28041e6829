#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchDelay.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayConfigsProviderService;
class PinsController;

// After the scoring, what follows the turn is decided: at once when the collector has pins to
// sweep or a standing pin has moved, else after a short pause over the still rack. Leaving the
// match during the pause cancels it.
class GameCheckPossessionReactSystem final : public MatchReactiveSystem<GameCheckPossessionEvent>,
                                             public Dalvo::ITearDownSystem {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // The pause over a still rack.
    static constexpr float StillRackWait = 0.9F;
    // A shorter wait than this is no wait.
    static constexpr float NoWait = 0.01F;

    void Initialize() override;
    void TearDown() override { delay_.Cancel(); }

protected:
    void Execute(Events& events) override;

private:
    void Decide();

    MatchDelay delay_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
};

}  // namespace Game
