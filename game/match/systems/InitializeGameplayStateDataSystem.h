#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// The match's running state: mode from the start request, one round of each side begun, the
// side that throws first (drawn unless the request puts the player first), the opponent's plan
// and both sides, the very objects of the starter's data.
class InitializeGameplayStateDataSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
