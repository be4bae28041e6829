#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::Engine {
class IFrameHostService;
}

namespace Game {

class BackgroundMusicService;
class BowlingBallsController;
class CharacterControllerBase;
class GameMainCameraController;
class GameplayConfigsProviderService;
class GameplayRoundRulesConfigData;
class GameplayStateData;
class GameplayWindow;
class PinsController;
class SplineFollowController;

// A turn begins: the rack is reset when asked, the HUD and the pins turn to the thrower, balls
// and bowlers go back to their places with the thrower's bowler out of sight, the thrower's turn
// counts, and the throw clock starts with ball choosing. The player's tie-break turn first waits
// for the tie-break camera move, with the clock held.
class GameTurnStartedReactSystem final : public MatchReactiveSystem<GameTurnStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // The moving pins of a forced split go this long after it is made.
    static constexpr float ForcedSplitDisposeDelay = 0.15F;
    static constexpr int ForcedSplitForce = 360;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void BeginTurn();
    float ThrowWaitTime() const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayRoundRulesConfigData> rules_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<CharacterControllerBase> characters_;
    std::shared_ptr<SplineFollowController> spline_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<BackgroundMusicService> music_;
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
