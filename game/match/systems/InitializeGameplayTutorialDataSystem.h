#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// Every match carries a tutorial record. A Tutorial-mode match takes the first game scenario
// whose stored progress is not completed and resumes it at its last checkpoint; without one, or
// with that scenario disabled or missing from the configuration, the record says no tutorial.
class InitializeGameplayTutorialDataSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
