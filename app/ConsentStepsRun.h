#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/ConsentStepList.h"

namespace App {

class GameStart;

// The driver's consent steps: the game starts as a player starts it and, once it has reached
// its main state, the steps run in order against the consent service. The scripted answers go
// to the device's consent screen first, one per screen shown. Each step prints what happens:
// the screen's request and answer and the statuses after it; events sends sample events of the
// analytics catalogue and tells what each destination recorded of them; status prints every
// type's status. A step whose screen gives no answer within MaxAnswerWait ends the run as
// failed. With printAnalytics, every record of devtodev, Firebase and crash reporting follows
// at the end.
class ConsentStepsRun {
public:
    // The login, the start-up state and the main state, as the default run allows.
    static constexpr int MaxStartFrames = 1200;
    // The device's screen answers at once; a player takes longer, a hung plug-in forever.
    static constexpr std::chrono::seconds MaxAnswerWait{10};

    struct Settings {
        std::vector<ConsentStep> steps;
        std::vector<std::string> answers;
        bool printAnalytics = false;
        // Drawn once the steps are done, with a held screen still up.
        std::optional<std::string> snapshotFile;
    };

    // The process's exit code: 0 when the game reached its main state and every step was
    // answered.
    static int Run(GameStart& start, const Settings& settings);
};

}  // namespace App
