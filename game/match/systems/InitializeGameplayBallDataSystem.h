#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// An empty ball record for the match; the ball choice fills it.
class InitializeGameplayBallDataSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
