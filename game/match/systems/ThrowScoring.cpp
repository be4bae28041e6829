#include "game/match/systems/ThrowScoring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "game/data/matchstate/GameplayStateData.h"
#include "game/simulation/SplitLogic.h"

namespace Game::ThrowScoring {

bool IsSplit(std::vector<int> standingGroups) {
    std::sort(standingGroups.begin(), standingGroups.end());
    standingGroups.erase(std::unique(standingGroups.begin(), standingGroups.end()), standingGroups.end());
    const std::vector<std::int32_t> groups(standingGroups.begin(), standingGroups.end());
    return SplitLogic::IsSplitGroup(groups);
}

ThrowResult Classify(const ThrowPins& pins, const GameplayStateData& state) {
    if (pins.knocked.empty()) return state.PossessionTimer < 0.0F ? ThrowResult::FOUL : ThrowResult::MISS;
    if (pins.standingGroups.empty()) {
        // A cleared rack is a strike when the rack was fresh: nothing thrown at it yet this round,
        // or stood anew after a strike or a spare in the last round's extra throws.
        const ThrowResult previous = state.lastThrowResult;
        const bool freshRack =
            previous == ThrowResult::None || previous == ThrowResult::STRIKE || previous == ThrowResult::SPARE;
        return freshRack ? ThrowResult::STRIKE : ThrowResult::SPARE;
    }
    const PlayerType thrower = state.WhoThrowsNow;
    // The round before the last is the last regular one of a match with one tie-break round;
    // there a strike or a spare earns a third throw, so the second may still leave a split.
    const int exemptTurn = state.GetRound(thrower) == state.NumberOfRounds - 1 ? 3 : 2;
    if (state.GetTurn(thrower) != exemptTurn && IsSplit(pins.standingGroups)) return ThrowResult::SPLIT;
    return ThrowResult::JUST_HIT;
}

int PinPoints(const ThrowPins& pins, const GameRoundScoringConfigData& scoring) {
    const int special = std::clamp(pins.knockedSpecial, 0, static_cast<int>(pins.knocked.size()));
    const int plain = static_cast<int>(pins.knocked.size()) - special;
    return special * scoring.PointsForSpecialPin + plain * scoring.PointsForOnePin;
}

int TimeBonus(float possessionTimer, const GameRoundScoringConfigData& scoring) {
    const int wholeSecondsLeft = std::max(0, static_cast<int>(std::trunc(possessionTimer)));
    return scoring.PointsForRemainingTime * wholeSecondsLeft;
}

int AppendMissingRounds(GameplayStateData& state, PlayerType side, int roundCount, bool isTieBreaker) {
    auto& rounds = state.Rounds(side);
    int added = 0;
    while (static_cast<int>(rounds.size()) < roundCount) {
        GameRoundData round;
        round.isTieBreaker = isTieBreaker;
        rounds.push_back(std::move(round));
        ++added;
    }
    return added;
}

std::vector<BoardRound> CreditBonuses(GameplayStateData& state, PlayerType thrower, int r, int turn, int points) {
    std::vector<BoardRound> credited;
    if (r < 2 || state.GetRoundData(thrower, r - 1).isTieBreaker) return credited;
    const auto endedIn = [&](int index, ThrowResult result) {
        return state.GetRoundData(thrower, index).GetLastThrowResult() == result;
    };
    const auto credit = [&](int index) {
        state.AddAdditionalPoints(thrower, index, points);
        credited.push_back({index + 1, state.GetPointsSumFromRound(thrower, index)});
    };
    // A spare earns the next throw, a strike the next two; after two strikes in a row the first
    // one's second throw is the one after the second strike.
    if (endedIn(r - 2, ThrowResult::SPARE) && turn == 1) credit(r - 2);
    if (endedIn(r - 2, ThrowResult::STRIKE) && turn <= 2) credit(r - 2);
    if (r >= 3 && endedIn(r - 3, ThrowResult::STRIKE) && endedIn(r - 2, ThrowResult::STRIKE) && turn == 1) credit(r - 3);
    return credited;
}

}  // namespace Game::ThrowScoring
