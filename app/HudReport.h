#pragma once

#include <string>
#include <vector>

#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowLevel.h"
#include "platform/engine/Ref.h"

namespace Game {
class GamePlayerHUDView;
class GameplayWindow;
}  // namespace Game

namespace App {

// The match HUD's state, read from its widgets, at each moment of the one-throw run: one
// method per moment, each giving the lines to print ("Hud: <moment>: ..."). It reads and
// changes nothing; the run makes the moment's HUD call first and asks afterwards.
class HudReport {
public:
    explicit HudReport(const Game::GameplayWindow& window) : window_(window) {}

    // After OnTurnStarted: the banners, the blend and the thrower's timer.
    std::vector<std::string> TurnStart(Game::PlayerType thrower) const;
    // After the chosen ball's calls: aim control, ball-change button, overlay.
    std::vector<std::string> BallChosen() const;
    // While the ball is slid across the lane.
    std::vector<std::string> Positioning() const;
    // During the pull: the gauge and its needle, the lit throw type, the force meter.
    std::vector<std::string> Pull() const;
    // At the release: the needle read as the precision.
    std::vector<std::string> Release() const;
    // After HideUiAfterThrow: the level's word on the gauge.
    std::vector<std::string> ThrowLevel(Game::ThrowLevel level) const;
    // After the points are added: the thrower's board cell and the panel's sum.
    std::vector<std::string> PinsScored(Game::PlayerType thrower, int round, int attempt) const;
    // While the result text plays.
    std::vector<std::string> ResultText() const;
    // After the turn's end.
    std::vector<std::string> TurnEnd() const;

private:
    std::string Banner() const;
    std::string Overlay() const;
    std::string Gauge() const;
    std::string Timer(Game::PlayerType side) const;
    ::Engine::Ref<Game::GamePlayerHUDView> Panel(Game::PlayerType side) const;

    const Game::GameplayWindow& window_;
};

}  // namespace App
