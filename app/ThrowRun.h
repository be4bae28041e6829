#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedThrow.h"
#include "base/Event.h"

namespace App {

class GameStart;

// The driver's throw run: once the game has reached its main state, one ball is thrown by touch
// in the first arena by scripted touch (tap to choose it, slide, pull, hold, let go), the
// frames run until the ball and the pins are at rest, and the throw is reported: its level, the
// ball's states, the fallen pins, the standing groups and the split. Nothing else of a run is
// reported.
class ThrowRun {
public:
    // Frames the start-up may take before the run gives up on the main state.
    static constexpr int MaxStartFrames = 1200;

    struct Options {
        int throws = 1;
        // Also print each throw's processor time against its game time, and what lives in the
        // process once its arena has gone.
        bool timing = false;
        // Draw the screen (the world and the canvases) into this PNG as the first throw's finger
        // lifts; its processor time is left out of the throw's.
        std::optional<std::string> snapshotFile;
    };

    ThrowRun(ScriptedThrow::Script script, Options options) : script_(script), options_(std::move(options)) {}

    // Boots the game, throws once the main state is up (again with a fresh match, once the arena of
    // the last throw has gone, as often as asked), shuts the framework down and prints each
    // throw's lines; the process's exit code. A start broken by a stored patch is made again.
    static int Run(GameStart& start, ScriptedThrow::Script script, Options options);

    // What lives in the process between two throws. A throw's objects, bodies, subscriptions
    // and assets go with its arena, so every throw leaves behind what the first did; a count that
    // grows from throw to throw is work that piles up and slows the later throws.
    struct Leftovers {
        std::size_t objects = 0;
        std::size_t behaviours = 0;
        std::size_t bodies = 0;
        std::size_t colliders = 0;
        std::size_t busListeners = 0;
        std::size_t frameHandlers = 0;
        // The frame host's pending delayed calls and running routines.
        std::size_t timers = 0;
        std::size_t tweens = 0;
        std::size_t assets = 0;
        std::size_t windows = 0;
        std::size_t scenes = 0;

        static Leftovers Count();
        std::string Describe() const;
    };

    void Attach();
    bool Finished() const { return finished_; }
    bool Succeeded() const { return finished_ && succeeded_; }
    const std::vector<std::string>& Describe() const { return lines_; }

private:
    void Step();
    void EndThrow();

    ScriptedThrow::Script script_;
    void TakeSnapshot();

    Options options_;
    bool snapshotTaken_ = false;
    // The processor time of the pictures taken before the throw's first touch.
    double picturesAtTouch_ = 0.0;
    std::optional<std::string> snapshotLine_;
    int thrown_ = 0;
    std::unique_ptr<ScriptedThrow> throw_;
    // The arena of the last throw, until it has unloaded.
    std::string unloading_;
    // The last throw has ended; the run ends once its leftovers are counted.
    bool lastThrown_ = false;
    bool finished_ = false;
    bool succeeded_ = true;
    std::vector<std::string> lines_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
