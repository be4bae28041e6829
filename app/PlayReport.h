#pragma once

#include <string>
#include <vector>

namespace Game {
class GameResultWindow;
class MatchmakingStartEvent;
class ProjectSessionData;
struct GameplayPlayersStartData;
}  // namespace Game

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace App::PlayReport {

// What the player holds that a ranked match changes: trophies, coins and season-pass tokens.
struct Standing {
    int trophies = 0;
    long long coins = 0;
    int tokens = 0;
};

// The standing as the player's modules hold it now.
Standing StandingNow(Dalvo::IDIContainer& container);

// "Play: the search for an opponent on venue 1, the first match".
std::string Search(const Game::MatchmakingStartEvent& search);
// Both sides of a ranked or two-player match as its start record names them, and the pot: the
// entry fee each side pays and the winner's coins.
std::vector<std::string> Sides(const Game::GameplayPlayersStartData& start, bool localCoOp);
std::string Pot(const Game::ProjectSessionData& session);
// The title's answer to the match's report, with the standing before the match and after it.
std::string Answer(bool taken, const std::string& error, const Standing& before, const Standing& after);
// What the result window shows while its show runs and once it offers to go on: each side's
// crown, trophies and prizes, or the draw, and the trophy change each side's panel showed as it
// came up (the panel then counts it into the trophies).
class ResultWatch {
public:
    // Once a frame while the window is up.
    void Observe(const Game::GameResultWindow& window);
    std::vector<std::string> Lines(const Game::GameResultWindow& window) const;

private:
    std::string playerChange_;
    std::string opponentChange_;
};

// A label's text as it reads on screen: inline sprites and markup out, a no-break space blank.
std::string Plain(const std::string& text);

}  // namespace App::PlayReport
