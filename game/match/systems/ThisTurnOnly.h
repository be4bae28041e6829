#pragma once

#include <memory>
#include <utility>

#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

// A completion of something begun in the current turn (a camera move, a tween, the bowler's
// swing) that runs only while that turn's serial stands: once the turn ended or its ball
// choosing started over, the completion finds a match that moved on and does nothing.
template <typename F>
auto ThisTurnOnly(const std::shared_ptr<GameplayStateData>& stateData, F completion) {
    return [state = std::weak_ptr<GameplayStateData>(stateData), serial = stateData->TurnSerial,
            completion = std::move(completion)]() mutable {
        const auto current = state.lock();
        if (current && current->TurnSerial == serial) completion();
    };
}

}  // namespace Game
