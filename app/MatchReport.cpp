/*
 * Formats the lines of a match's report from its state records. Before takes a snapshot when a
 * throw's points are asked for; once the scoring has booked the throw, Throw compares the snapshot
 * with the state to find the result and the bonuses paid. The caller keeps the snapshot between
 * the two calls and uses Booked to see that the booking has happened. The boards and the final
 * result need no snapshot and read the state as it stands.
 */
#include "app/MatchReport.h"

#include <algorithm>
#include <utility>

#include "app/ReportText.h"
#include "app/ScriptedThrow.h"
#include "base/text/Format.h"
#include "framework/reflection/EnumDescription.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"
#include "game/match/systems/ThrowScoring.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

Game::PlayerType OpposingSide(Game::PlayerType side) {
    return side == Game::PlayerType::Player ? Game::PlayerType::Opponent : Game::PlayerType::Player;
}

// Gives, for example, "player: round 1 7+2 = 9 | round 2 10 bonus 5 = 15 | total 24".
std::string BoardLine(const Game::GameplayStateData& state, Game::PlayerType side) {
    std::string line = std::string(MatchReport::SideName(side)) + ":";
    int number = 0;
    for (const auto& round : state.Rounds(side)) {
        // Counted before the skip below, so that later rounds keep their own numbers when an empty
        // one is left out.
        ++number;
        // A round with a bonus but no throws is still printed, with "-" in place of its throws.
        if (round.resultData.empty() && round.additionalPoints == 0) continue;
        std::string throws;
        int sum = round.additionalPoints;
        for (const auto& result : round.resultData) {
            throws += (throws.empty() ? "" : "+") + std::to_string(result.points);
            sum += result.points;
        }
        line += round.isTieBreaker ? std::string(" tie-break ") : FormatWith(" round {0} ", number);
        line += throws.empty() ? std::string("-") : throws;
        if (round.additionalPoints != 0) line += FormatWith(" bonus {0}", round.additionalPoints);
        line += FormatWith(" = {0} |", sum);
    }
    // The total is the state's own, tie-break included, and not a sum of the rounds printed here.
    return line + FormatWith(" total {0}", state.GetPointsSum(side, true));
}

// A tie-break round counts as played only once a side has a result in it; its presence among the
// rounds is not enough.
bool PlayedATieBreak(const Game::GameplayStateData& state) {
    for (const auto side : {Game::PlayerType::Player, Game::PlayerType::Opponent})
        for (const auto& round : state.Rounds(side))
            if (round.isTieBreaker && !round.resultData.empty()) return true;
    return false;
}

}  // namespace

const char* MatchReport::SideName(Game::PlayerType side) {
    return side == Game::PlayerType::Player ? "player" : "opponent";
}

// Counting over all rounds makes the number grow whichever round a throw is booked in, so a count
// above ThrowFacts::booked tells that the pending throw is scored.
int MatchReport::Booked(const Game::GameplayStateData& state, Game::PlayerType side) {
    int booked = 0;
    for (const auto& round : state.Rounds(side)) booked += static_cast<int>(round.resultData.size());
    return booked;
}

MatchReport::ThrowFacts MatchReport::Before(const Game::GameplayStateData& state,
                                            const Game::GameRoundScoringConfigData& scoring, Game::BowlingBallType ball,
                                            std::vector<int> fallen) {
    ThrowFacts facts;
    facts.thrower = state.WhoThrowsNow;
    facts.round = state.GetRound(facts.thrower);
    facts.turn = state.GetTurn(facts.thrower);
    facts.ball = ball;
    facts.fallen = std::move(fallen);
    // Worked out now from the possession timer; Throw prints this value and does not read the
    // timer again.
    facts.timeBonus = Game::ThrowScoring::TimeBonus(state.PossessionTimer, scoring);
    facts.booked = Booked(state, facts.thrower);
    // Kept by round index, so that Throw can subtract each old bonus from the new one.
    for (const auto& round : state.Rounds(facts.thrower)) facts.bonuses.push_back(round.additionalPoints);
    return facts;
}

std::string MatchReport::Throw(int number, const ThrowFacts& facts, const Game::GameplayStateData& state) {
    const auto& rounds = state.Rounds(facts.thrower);
    const Game::GameRoundResultData* booked = nullptr;
    // Rounds count from 1, so round 1 is element 0. A round outside the list or without results
    // leaves booked null, and the line says "unscored" with 0 points. The round's last result is
    // taken as this throw's, so the line must be made before another throw is booked there.
    if (facts.round >= 1 && static_cast<std::size_t>(facts.round) <= rounds.size() &&
        !rounds[static_cast<std::size_t>(facts.round - 1)].resultData.empty())
        booked = &rounds[static_cast<std::size_t>(facts.round - 1)].resultData.back();
    std::string credits;
    for (std::size_t index = 0; index < rounds.size(); ++index) {
        // A round added since the snapshot has no old bonus and starts from 0.
        const int before = index < facts.bonuses.size() ? facts.bonuses[index] : 0;
        // A bonus in round 2 that went from 0 to 7 is listed as "round 2 +7".
        if (rounds[index].additionalPoints != before)
            credits += FormatWith("{0}round {1} +{2}", credits.empty() ? "" : ", ", index + 1,
                                  rounds[index].additionalPoints - before);
    }
    // Placeholders pick arguments by number, not by position: {11} is the plural ending, passed
    // last. An argument put in before it shifts the numbers.
    return FormatWith("Match throw {0}: round {1}, {2}, turn {3}, {4} ball, {5}, fallen {6} ({7} pin{11}), time bonus {8}, "
                      "{9} points, credits {10}",
                      number, facts.round, SideName(facts.thrower), facts.turn, BallTypeName(facts.ball),
                      booked ? Halvoran::Reflection::EnumMemberName(booked->throwResult) : "unscored",
                      facts.fallen.empty() ? std::string("none") : JoinNumbers(facts.fallen), facts.fallen.size(),
                      facts.timeBonus, booked ? booked->points : 0, credits.empty() ? std::string("none") : credits,
                      facts.fallen.size() == 1 ? "" : "s");
}

std::vector<std::string> MatchReport::Boards(const std::string& heading, const Game::GameplayStateData& state,
                                             bool bothSides) {
    // The heading is part of each line, so boards can be compared only under the same heading; the
    // run uses an empty one to tell whether they have changed.
    std::vector<std::string> lines{"Board " + heading + ", " + BoardLine(state, Game::PlayerType::Player)};
    if (bothSides) lines.push_back("Board " + heading + ", " + BoardLine(state, Game::PlayerType::Opponent));
    return lines;
}

std::string MatchReport::Result(const Game::GameplayStateData& state, const Game::GameRoundScoringConfigData& scoring) {
    const int player = state.GetPointsSum(Game::PlayerType::Player, true);
    const int opponent = state.GetPointsSum(Game::PlayerType::Opponent, true);
    const Game::EloWinner winning = state.WhoIsWinning();
    if (winning != Game::EloWinner::Draw) {
        const auto winner = winning == Game::EloWinner::Player ? Game::PlayerType::Player : Game::PlayerType::Opponent;
        const int regular = state.GetPointsSum(Game::PlayerType::Player, false);
        // The tie-break decided the match only if it was played and the regular sums are level: 90
        // each, then 98 to 95 in total, gives "by the tie-break (the regular rounds level at 90)".
        const bool byTieBreak =
            PlayedATieBreak(state) && regular == state.GetPointsSum(Game::PlayerType::Opponent, false);
        return FormatWith("Match: the {0} wins {1} to {2}, {3}", SideName(winner), std::max(player, opponent),
                          std::min(player, opponent),
                          byTieBreak ? FormatWith("by the tie-break (the regular rounds level at {0})", regular)
                                     : std::string("on points"));
    }
    // Here the state calls the match a draw, so the player's total alone is printed. If the rule
    // is off, or the throw times give no faster side, the draw stands.
    if (scoring.WhoThrewFirstRuleWhenDraw) {
        const Game::EloWinner faster = state.WhoThrewFaster();
        if (faster != Game::EloWinner::Draw) {
            const auto winner = faster == Game::EloWinner::Player ? Game::PlayerType::Player : Game::PlayerType::Opponent;
            return FormatWith("Match: the {0} wins level at {1}, by the draw rule WhoThrewFirstRuleWhenDraw: its last "
                              "throw took {2:F2} s against {3:F2} s",
                              SideName(winner), player, state.GetLastPlayerThrowTime(winner),
                              state.GetLastPlayerThrowTime(OpposingSide(winner)));
        }
    }
    return FormatWith("Match: a draw at {0}, nothing decides it", player);
}

std::string MatchReport::SoloResult(const Game::GameplayStateData& state) {
    return FormatWith("Match: over, the player made {0} points alone", state.GetPointsSum(Game::PlayerType::Player, true));
}

}  // namespace App
