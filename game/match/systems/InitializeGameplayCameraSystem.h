#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// The main camera follows this match's state and arena.
class InitializeGameplayCameraSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
