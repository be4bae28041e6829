#pragma once

#include "game/data/match/PlayerType.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

class GameplayStateData;

// What follows a scored turn, as the match's rules decide it.
struct NextPossessionDecision {
    enum class Next {
        // The thrower throws again in the same round.
        AnotherTurn,
        // The thrower plays its next round at once.
        NextRound,
        // The possession goes to possessionFor.
        NextPossession,
        EndOfMatch,
    };

    Next next = Next::NextPossession;
    // Another turn on a rack stood anew (the extra throws of the last round).
    bool resetPins = false;
    PlayerType possessionFor = PlayerType::Player;
    // Both sides stand level after the same round: "draw" is shown unless the faster thrower
    // decides it, and the tie-breaker notice when a tie-break round is left to play.
    bool showDrawText = false;
    bool showTieBreakerNotice = false;
    // The round both sides have now finished moves the round rules on (with a possession or the
    // end of the match).
    bool roundEnded = false;
};

// The round rules in force and the ones that follow them, as the decision reads them.
struct NextPossessionRounds {
    GameRoundBaseConfigData current;
    GameRoundBaseConfigData next;
    bool whoThrewFirstRuleWhenDraw = false;
};

// The decision after every scored turn outside a tutorial, on the thrower's (WhoThrowsNow)
// counters and the round rules. In the last regular round a strike or a spare earns extra throws;
// when both sides have finished it the points decide, a draw going to the tie-break rounds. A
// solo match has no other side: its thrower keeps the possession, round after round, until its
// last round ends the match.
NextPossessionDecision DecideNextPossession(const GameplayStateData& state, bool isSolo,
                                            const NextPossessionRounds& rounds);

}  // namespace Game
