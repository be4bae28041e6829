#pragma once

#include <string>
#include <vector>

#include "base/Event.h"

namespace App {

class GameStart;

// The driver's rack run: once the game has reached its main state (so the configuration and the
// game's services are up), the first arena's lane is loaded, the rack is stood on the shipped
// default layout through the pin rack itself, and one ball body rolls from the foul line into
// it. The physics steps at the game's 1/60 s until the ball has left the lane or stopped and the
// pins have stopped; then the rack tells which pins fell, which groups still stand and whether
// they are a split. Nothing else of a run is reported.
class RackRun {
public:
    struct Settings {
        // Across the lane from its centre line, in metres.
        float ballX = 0.0F;
        // Down the lane, in m/s.
        float ballSpeed = 8.0F;
    };

    static constexpr float BallRadius = 0.108F;
    static constexpr float BallMass = 6.0F;
    static constexpr float StepSeconds = 1.0F / 60.0F;
    // Frames the start-up may take before the run gives up on the main state.
    static constexpr int MaxStartFrames = 1200;
    // Physics steps a roll may take: 30 s of simulated time.
    static constexpr int MaxRollSteps = 1800;

    explicit RackRun(Settings settings) : settings_(settings) {}

    // Boots the game, rolls once the main state is up, shuts the framework down and prints the
    // rack's lines; the process's exit code. A start broken by a stored patch is made again.
    static int Run(GameStart& start, Settings settings);

    void Attach();
    bool Finished() const { return finished_; }
    bool Succeeded() const { return succeeded_; }
    std::vector<std::string> Describe() const;

private:
    void Step();
    bool Ready() const;
    void Roll();
    void Fail(std::string why);

    Settings settings_;
    bool finished_ = false;
    bool succeeded_ = false;
    std::vector<std::string> lines_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
