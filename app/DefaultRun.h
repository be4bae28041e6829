#pragma once

#include "app/CommandLine.h"

namespace App {

class RunSession;

// The driver's default run: the game starts as a player starts it and runs its frames (then,
// when asked, waits for the server time and the player data's round trip), the screen is drawn
// when asked, the framework shuts down, and the run is reported: the configuration, the
// services' start, the states, the server time, the language, audio, quality, the windows, the
// dialogs, the player data, the shut-down, the frames and times, the probe and the run counter.
class DefaultRun {
public:
    // The login with its start-up server state, one refresh, the cloud container's loading and
    // its save answer over frames; a local title answers within a few.
    static constexpr int MaxCloudDataFrames = 600;

    // The process's exit code.
    static int Run(RunSession& session, const Options& options);
};

}  // namespace App
