#pragma once

#include <optional>
#include <string>

#include "app/AudioReport.h"
#include "app/CommandLine.h"
#include "app/DialogReport.h"
#include "app/UIReport.h"

namespace App {

class GameStart;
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
    // Player data that came late (over the network) lets the initial loading end after it.
    static constexpr int MaxMainStateFrames = 600;
    // Frames the run stays in the lobby after the first start's tutorial for its saves to go.
    static constexpr int MaxSaveWaitFrames = 60 * 20;

    // The process's exit code: 0 only when the game reached its main state and everything the
    // run did ended well. A start broken by a stored patch is made again (GameStart).
    static int Run(GameStart& start, const Options& options);

private:
    DefaultRun(RunSession& session, const Options& options);

    // The run's frames, then the waits for the server time and the player data's round trip.
    void RunFrames();
    // Shuts the framework down, prints the report; the exit code.
    int Finish();

    RunSession& session_;
    const Options& options_;
    AudioReport audio_;
    UIReport ui_;
    DialogReport dialogs_;
    int framesRun_ = 0;
    float scaledTime_ = 0.0F;
    double realTime_ = 0.0;
    int serverTimeWaitFrames_ = 0;
    int cloudDataFrames_ = 0;
    int mainStateFrames_ = 0;
    bool reachedMain_ = false;
};

}  // namespace App
