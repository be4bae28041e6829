#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// The facts of the match (arena, friendly battle, special event, solo, local co-op and the
// backend's match data), copied from the starter's data into a record of the match's context.
class InitializeGameplayMatchDataSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
