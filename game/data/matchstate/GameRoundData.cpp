/*
 * Answers both questions about a round's last throw from one backward search, so result and time
 * belong to the same throw.
 */
#include "game/data/matchstate/GameRoundData.h"

namespace Game {

namespace {

const GameRoundResultData* LastScored(const std::vector<GameRoundResultData>& results) {
    // For SPARE followed by None this returns the SPARE entry; an empty list gives null.
    for (auto it = results.rbegin(); it != results.rend(); ++it)
        if (it->throwResult != ThrowResult::None) return &*it;
    return nullptr;
}

}  // namespace

ThrowResult GameRoundData::GetLastThrowResult() const {
    const auto* last = LastScored(resultData);
    return last ? last->throwResult : ThrowResult::None;
}

float GameRoundData::GetLastPlayerThrowTime() const {
    const auto* last = LastScored(resultData);
    return last ? last->throwTime : 0.0F;
}

}  // namespace Game
