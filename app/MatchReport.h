#pragma once

#include <string>
#include <vector>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/match/PlayerType.h"

namespace Game {
class GameplayStateData;
struct GameRoundScoringConfigData;
}  // namespace Game

namespace App {

// The lines of a whole match's report, read from the match's state records once its systems have
// booked what they report: one line per scored throw, the two boards, the tie-break's start and
// the result with the rule that decided it.
class MatchReport {
public:
    // A throw as the rack and the clock stood when its points were asked for, before the scoring
    // booked them.
    struct ThrowFacts {
        Game::PlayerType thrower = Game::PlayerType::Player;
        // From 1.
        int round = 0;
        int turn = 0;
        Game::BowlingBallType ball = Game::BowlingBallType::HEAVY;
        std::vector<int> fallen;
        int timeBonus = 0;
        // The thrower's throws booked so far and each of its rounds' strike and spare bonus: what
        // the booking adds to them is this throw's.
        int booked = 0;
        std::vector<int> bonuses;
    };

    // The facts of the throw of WhoThrowsNow, taken when its points are asked for.
    static ThrowFacts Before(const Game::GameplayStateData& state, const Game::GameRoundScoringConfigData& scoring,
                             Game::BowlingBallType ball, std::vector<int> fallen);
    // Every throw the side has booked, in all its rounds.
    static int Booked(const Game::GameplayStateData& state, Game::PlayerType side);
    // The throw's line once it is booked: its result and points, and the bonus its points paid to
    // earlier rounds.
    static std::string Throw(int number, const ThrowFacts& facts, const Game::GameplayStateData& state);
    // One line per side (only the player's when it plays alone): each round's throws, bonus and
    // sum, and the total with the tie-break.
    static std::vector<std::string> Boards(const std::string& heading, const Game::GameplayStateData& state,
                                           bool bothSides);
    // The result at the match's end: who won, by how much, and by which rule (the points of the
    // regular rounds, the tie-break, or the faster last throw of a draw when the round's scoring
    // lets the first thrower's time decide); a draw when nothing decides it.
    static std::string Result(const Game::GameplayStateData& state, const Game::GameRoundScoringConfigData& scoring);
    // A solo match's end: the points the player made.
    static std::string SoloResult(const Game::GameplayStateData& state);

    static const char* SideName(Game::PlayerType side);
};

}  // namespace App
