#include "game/data/modes/GameModesConfig.h"

namespace Game {

const GameMode* GameModesConfig::GetGameMode(GameModeNames modeName) const {
    for (const auto& mode : GameModes)
        if (mode.ModeName == modeName) return &mode;
    return nullptr;
}

}  // namespace Game
