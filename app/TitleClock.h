#pragma once

#include "base/time/DateTime.h"

namespace App {

// The embedded title's clock set to a moment and moved on with the game's frames: a run's dates
// (a day's end, a reward cycle's roll-over) then do not depend on when it runs, and the title's
// time and the game's server time, which counts the frames, agree frame by frame. Without it the
// title reads the system clock, which the headless frames outrun.
class TitleClock {
public:
    // Sets the clock and hooks it onto every later frame; once per process.
    static void StartAt(const Halvoran::DateTime& utcNow);
    // The clock moves with the frames (a wait moves it only by what its frames do not cover).
    static bool FollowsFrames();
};

}  // namespace App
