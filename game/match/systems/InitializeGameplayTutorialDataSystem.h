#pragma once

#include "game/match/systems/MatchInitializeSystem.h"

namespace Game {

// Every match carries a tutorial record; this one starts as a match without a tutorial. The
// tutorial match sets up its scenario here once it is played.
class InitializeGameplayTutorialDataSystem final : public MatchInitializeSystem {
public:
    using MatchInitializeSystem::MatchInitializeSystem;

    void Initialize() override;
};

}  // namespace Game
