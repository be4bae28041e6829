/*
 * Turns the counters of a scored turn into one decision: another throw, another round, the other
 * side's possession or the end of the match. The state is only read, so the caller has to apply
 * the answer. An ordinary round goes straight to mainDecision, while the last round looks first
 * for extra throws and then for a draw. The lambdas fill one shared decision, so flags set before
 * calling one stay in the answer.
 */
#include "game/match/commands/NextPossessionRules.h"

#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

namespace {

using Next = NextPossessionDecision::Next;

PlayerType Other(PlayerType side) { return side == PlayerType::Player ? PlayerType::Opponent : PlayerType::Player; }

// The first result of the thrower's current round; None before its first throw is booked.
ThrowResult FirstResult(const GameRoundData& round) {
    return round.resultData.empty() ? ThrowResult::None : round.resultData.front().throwResult;
}

}  // namespace

NextPossessionDecision DecideNextPossession(const GameplayStateData& state, bool isSolo,
                                            const NextPossessionRounds& rounds) {
    const PlayerType thrower = state.WhoThrowsNow;
    const PlayerType other = Other(thrower);
    const int n = state.NumberOfRounds;
    const int turn = state.GetTurn(thrower);
    const int turnsCount = rounds.current.TurnsCount;
    const int roundT = state.GetRound(thrower);
    const int roundO = state.GetRound(other);
    const ThrowResult last = state.lastThrowResult;
    // Solo, the other side never plays: its round number stays 0 and the possession stays.
    const bool bothFinishedTheRound = isSolo || state.CurrentPlayerRoundIndex == state.CurrentOpponentRoundIndex;

    NextPossessionDecision decision;
    const auto endOfMatch = [&] {
        decision.next = Next::EndOfMatch;
        decision.roundEnded = bothFinishedTheRound;
        return decision;
    };
    const auto possession = [&] {
        // Solo, the thrower's own next round, while it has one.
        if (isSolo && roundT >= n) return endOfMatch();
        decision.next = Next::NextPossession;
        decision.possessionFor = isSolo ? thrower : other;
        decision.roundEnded = bothFinishedTheRound;
        return decision;
    };
    const auto mainDecision = [&] {
        // A strike closes the round whatever the turn number. Solo, roundO stays 0, so this leads
        // into possession(), which ends the match once roundT reaches n.
        if (last == ThrowResult::STRIKE) return roundO < n ? possession() : endOfMatch();
        // Equality: a further turn follows only the one before the round's last.
        if (turn == turnsCount - 1) {
            decision.next = Next::AnotherTurn;
            return decision;
        }
        if (roundO < n) return possession();
        if (roundT >= n) return endOfMatch();
        // The other side has no round left but the thrower has, so it plays on alone.
        decision.next = Next::NextRound;
        return decision;
    };

    // With 12 rounds of which the last 2 are tie-breaks, rounds 10, 11 and 12 all count as last
    // here.
    const bool lastRound = roundT == n || rounds.next.IsTieBreaker;
    if (!lastRound) return mainDecision();

    const GameRoundData* round = nullptr;
    if (roundT >= 1 && roundT <= static_cast<int>(state.Rounds(thrower).size()))
        round = &state.GetRoundData(thrower, roundT - 1);
    const ThrowResult roundLast = round ? round->GetLastThrowResult() : ThrowResult::None;
    const bool earnedExtra = round && (FirstResult(*round) == ThrowResult::STRIKE || roundLast == ThrowResult::SPARE);
    // A strike on turn 1 gives another throw on reset pins; a 7 on turn 2 gives one more on the
    // pins left standing; turn 3 fails the turn <= 2 test.
    if (turn <= 2 && earnedExtra && rounds.current.AdditionalThrowsInLastRound) {
        decision.next = Next::AnotherTurn;
        decision.resetPins = last == ThrowResult::STRIKE || (turn == 2 && roundLast == ThrowResult::SPARE);
        return decision;
    }
    if (turn == turnsCount - 1) return mainDecision();

    // The thrower has finished its last round.
    if (isSolo) return endOfMatch();
    // Points are compared only once both sides have finished the same round.
    if (state.CurrentPlayerRoundIndex != state.CurrentOpponentRoundIndex) return mainDecision();
    if (!state.IsDraw()) return endOfMatch();
    decision.showDrawText = !rounds.whoThrewFirstRuleWhenDraw;
    decision.showTieBreakerNotice = roundO < n;
    return mainDecision();
}

}  // namespace Game
