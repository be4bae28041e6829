#pragma once

#include <optional>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"

namespace Game {

// The ball the match forces on its thrower, whoever picks it: the developer options' ball, else
// the current round's; none when neither forces one. Either source may be absent.
inline std::optional<BowlingBallType> ForcedBallType(const GameplayConfigsProviderService* configs,
                                                     const GameplayRoundRulesConfigData* rules) {
    if (configs && configs->forcedBall) return configs->forcedBallType;
    if (rules && rules->CurrentRoundBaseConfigData.ForceBall) return rules->CurrentRoundBaseConfigData.ForcedBallType;
    return std::nullopt;
}

}  // namespace Game
