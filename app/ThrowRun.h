#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MatchStarter.h"
#include "app/ScriptedThrow.h"
#include "base/Event.h"

namespace App {

class GameStart;

// The driver's throw run: once the game has reached the lobby, a match is started as a starter
// starts one (by default a practice match in the first arena), one ball is thrown by scripted
// touch (tap to choose it, slide, pull, hold, let go), the frames run until the ball and the
// pins are at rest and the collector has cleared the lane, the throw is reported (its level,
// the ball's states, the fallen pins, the standing groups and the split) and the match is ended
// back into the lobby. Nothing else of a run is reported, unless the match's loading is asked
// for: then each loader step's description key and progress, and the arena the lobby shows
// afterwards.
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
        // The match the throws are played in, and whether its loading is reported.
        MatchStarter::Request match;
    };

    ThrowRun(ScriptedThrow::Script script, Options options) : script_(script), options_(std::move(options)) {}

    // Boots the game, throws once the lobby is up (again in a fresh match, once the last one has
    // ended, as often as asked), shuts the framework down and prints each throw's lines; the
    // process's exit code. A start broken by a stored patch is made again.
    static int Run(GameStart& start, ScriptedThrow::Script script, Options options);

    // What lives in the process between two throws. A throw's objects, bodies, subscriptions
    // and assets go with its match, so every throw leaves behind what the first did; a count that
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
    bool StartThrow();
    void EndThrow();
    void EndMatch();
    void TakeSnapshot();

    ScriptedThrow::Script script_;

    Options options_;
    bool snapshotTaken_ = false;
    // The processor time of the pictures taken before the throw's first touch.
    double picturesAtTouch_ = 0.0;
    std::optional<std::string> snapshotLine_;
    int thrown_ = 0;
    // The match of the throw under way, until it has ended.
    std::unique_ptr<MatchStarter> match_;
    std::unique_ptr<ScriptedThrow> throw_;
    bool finished_ = false;
    bool succeeded_ = true;
    std::vector<std::string> lines_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
