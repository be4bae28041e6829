#pragma once

#include "game/simulation/factories/BaseLoader.h"

namespace Game {

// The ball factory's loader: the balls controller, the ball bases and the ball models.
class BowlingBallLoader : public BaseLoader {};

}  // namespace Game
