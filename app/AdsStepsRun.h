#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/AdsStepList.h"

namespace App {

class GameStart;

// The driver's ads steps: the game starts as a player starts it and, once it has reached its
// main state, the steps run in order against the ads SDK, the stand-ins of the mediation,
// attribution and Facebook libraries and the social rewards. From the SDK's start on, every call
// the game makes on those stand-ins and every step of the SDK's own start-up is printed as it
// happens, so the lines show their order. A step whose stand-in or service gives no answer
// within MaxAnswerWait ends the steps with a line, and the run as failed. With a snapshot file
// the screen is drawn once the steps are done (the tester panel, when the steps showed it).
class AdsStepsRun {
public:
    // The login, the start-up state and the main state, as the default run allows.
    static constexpr int MaxStartFrames = 1200;
    // The stand-ins answer at once or after what they are scripted to wait; a hung one forever.
    static constexpr std::chrono::seconds MaxAnswerWait{10};

    struct Settings {
        std::vector<AdsStep> steps;
        std::optional<std::string> snapshotFile;
    };

    // The process's exit code: 0 when the game reached its main state and every step was
    // answered.
    static int Run(GameStart& start, const Settings& settings);
};

}  // namespace App
