#pragma once

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/simulation/ball/BowlingBallBase.h"

namespace Game {

// What the opponent's play depends on of a ball's type: aimed before the throw when it can
// rotate, never moved sideways and given the short forced paths when it can focus.
struct AiBallTraits {
    bool canRotate = false;
    bool canFocus = false;
};

inline AiBallTraits AiBallTraitsOf(const BowlingBallBase* ball, const GameplayConfigsProviderService* configs) {
    if (!ball || !configs || !configs->BallsConfig()) return {};
    const BallParameters* parameters = configs->BallsConfig()->GetBallParameters(ball->type);
    return parameters ? AiBallTraits{parameters->canRotate, parameters->canFocus} : AiBallTraits{};
}

}  // namespace Game
