#pragma once

#include <vector>

#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowResult.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

class GameplayStateData;

// What the rack says about a scored throw: the pins it knocked down (each counted once per rack)
// and the groups of the pins still standing.
struct ThrowPins {
    std::vector<int> knocked;
    int knockedSpecial = 0;
    std::vector<int> standingGroups;
};

// One round of the thrower's board to draw again: its number from 1 and its points.
struct BoardRound {
    int roundNumber = 0;
    int points = 0;

    bool operator==(const BoardRound&) const = default;
};

// The rules by which a throw is judged and booked, on the match's state alone, so that the
// scoring system only gathers the rack's facts and shows what these decide.
namespace ThrowScoring {

// Whether the standing pins, by group, leave a gap of more than one empty column between two
// neighbouring groups; the groups may come in any order and more than once.
bool IsSplit(std::vector<int> standingGroups);

// The thrower's (WhoThrowsNow) result. A split counts on every throw but the round's last
// regular one: the second throw, or the third in the round before the last, where a strike or
// a spare earns a third throw.
ThrowResult Classify(const ThrowPins& pins, const GameplayStateData& state);

int PinPoints(const ThrowPins& pins, const GameRoundScoringConfigData& scoring);

// The whole seconds left on the throw timer, paid at the round's rate; a timer that ran out
// pays nothing.
int TimeBonus(float possessionTimer, const GameRoundScoringConfigData& scoring);

// Appends rounds to the side's list until it holds roundCount of them; says how many it added.
int AppendMissingRounds(GameplayStateData& state, PlayerType side, int roundCount, bool isTieBreaker);

// Credits the points of the thrower's throw in round r (from 1) at turn number turn to its
// earlier strikes and spares, and gives the rounds that received them. Only a regular round's
// throw pays a bonus: a tie-break round stands on its own, so a tie-break throw never raises the
// last regular round.
std::vector<BoardRound> CreditBonuses(GameplayStateData& state, PlayerType thrower, int r, int turn, int points);

}  // namespace ThrowScoring

}  // namespace Game
