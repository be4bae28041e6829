#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// The match's controllers, loaded by the way into the match, made ready in the order they
// depend on each other: ball info, spline follower, balls, the player's bowler, aiming path, pin
// collector, effects, pins (stood on the default rack), the intro camera's far plane, the
// arena's lights. First the HUD the way in loaded goes into the match's context, as the window,
// as the aim source the simulation reads and as the tutorial overlay's target source; the last
// loading step starts it.
class InitializeGameplayControllersSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;

private:
    void RegisterHud() const;
};

}  // namespace Game
