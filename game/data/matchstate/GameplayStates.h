#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// The phase of a match. The throw timer runs from TURN_STARTED to BALL_THROWING, the roll timer
// in BALL_ANIMATION.
enum class GameplayStates : std::int32_t {
    LOADING = 0,
    INTRO = 1,
    TURN_STARTED = 2,
    BALL_CHOOSING = 3,
    BALL_POSITIONING = 4,
    BALL_THROWING = 5,
    BALL_ANIMATION = 6,
    WAITING_FOR_TURN_END = 7,
    TURN_ENDED = 8,
    GAME_SUMMARY = 9,
};
HALVORAN_ENUM(GameplayStates, LOADING, INTRO, TURN_STARTED, BALL_CHOOSING, BALL_POSITIONING, BALL_THROWING,
              BALL_ANIMATION, WAITING_FOR_TURN_END, TURN_ENDED, GAME_SUMMARY)

// Where the thrown ball is: still placed by hand, rolling, off the lane's border or past the
// finish line.
enum class BallStates : std::int32_t { POSITIONING = 0, ANIMATION = 1, OUT_OF_BORDER = 2, FINISH_LINE = 3 };
HALVORAN_ENUM(BallStates, POSITIONING, ANIMATION, OUT_OF_BORDER, FINISH_LINE)

}  // namespace Game
