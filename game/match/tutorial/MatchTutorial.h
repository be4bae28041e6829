#pragma once

#include "game/data/modes/GameModesConfig.h"
#include "game/data/matchstate/GameplayStateData.h"

namespace Game::MatchTutorial {

// The suffixes of the "tutorial" analytics event: a step began, a step was done.
inline constexpr const char* StartedSuffix = "started";
inline constexpr const char* CompletedSuffix = "completed";

// The match tutorial's systems act only in matches of the Tutorial mode.
inline bool IsTutorialMatch(const GameplayStateData* state) {
    return state && state->gameMode == GameModeNames::Tutorial;
}

}  // namespace Game::MatchTutorial
