#pragma once

#include <memory>

#include "app/MatchRun.h"
#include "base/Event.h"

namespace App {

// The tutorial match a new player's first start goes into before the lobby, played through by
// the scripted tutorial player (or skipped at its first step) in whatever run the driver makes:
// once the start-up has set the tutorial going, a match run follows the match the game starts
// by itself, to the lobby. The runs that need the lobby wait while it plays.
class BootTutorial {
public:
    // Frames the tutorial match may take, the way in and out included.
    static constexpr int MaxFrames = 60 * 60 * 10;

    explicit BootTutorial(MatchRun::Options options);
    ~BootTutorial();
    BootTutorial(const BootTutorial&) = delete;
    BootTutorial& operator=(const BootTutorial&) = delete;

    // Watches every frame from now on.
    void Attach();
    // A tutorial match the game started by itself is being played: the lobby is not up yet.
    static bool Busy();
    // The first start went into a tutorial match.
    static bool Started();
    // The frames it has been played so far: a run's wait for the lobby leaves them out.
    static int BusyFrames();
    // It was played (or skipped) and the game is back in the lobby.
    bool Played() const { return played_; }
    bool Succeeded() const;

private:
    void Step();

    MatchRun::Options options_;
    std::unique_ptr<MatchRun> run_;
    bool played_ = false;
    int busyFrames_ = 0;
    Halvoran::ScopedSubscription hook_;
    static BootTutorial* current_;
};

}  // namespace App
