#pragma once

// Lives with the match context now, below every folder of the match that builds systems on it
// (the cascade here includes the opponent's and the commands' folders).
#include "game/match/context/MatchReactiveSystem.h"
