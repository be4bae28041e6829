#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AdsStepList.h"
#include "app/BackendStepList.h"
#include "app/ConsentStepList.h"
#include "app/PurchaseStepList.h"
#include "base/time/DateTime.h"

namespace App {

struct Options {
    static constexpr int DefaultFrames = 300;

    int frames = DefaultFrames;
    // The frames were asked for: the default run stops after them, also in the middle of the
    // tutorial a first start plays.
    bool framesGiven = false;
    // Press the tutorial's skip button at its first step instead of playing it.
    bool tutorialSkip = false;
    std::string rootFolder = "appdata";
    // The base URL of a title server to play against instead of the embedded title.
    std::optional<std::string> titleServer;
    // The embedded title's clock at the start (UTC), moving with the frames; the system clock's when not given.
    std::optional<Halvoran::DateTime> titleClock;
    // A remote configuration patch (JSON file) to apply permanently at start.
    std::optional<std::string> patchFile;
    // Wall-clock milliseconds the run may go on after its frames while the server time is still
    // awaited from a configured endpoint.
    int serverTimeWaitMs = 0;
    // Remote parameters for the stand-in plug-ins service, in the order given.
    std::vector<std::pair<std::string, std::string>> remoteParameters;
    // A PNG file to draw the screen's canvases into at the end of the run.
    std::optional<std::string> snapshotFile;
    // A folder to write a numbered PNG of the screen (world and canvases) into every `filmEvery`
    // frames of the run.
    std::optional<std::string> filmFolder;
    int filmEvery = 1;
    // The system language for the run (a language code such as "en" or "de"), in place of the
    // one read from the process locale.
    std::optional<std::string> language;
    // Print the shipped match configuration instead of running.
    bool printConfig = false;
    // After the start-up, roll one ball into the pin rack of the first arena and report the pins
    // instead of the run.
    bool rack = false;
    // Where across the lane the rack's ball starts (m, 0 is the centre line) and its speed down
    // the lane (m/s).
    float ballX = 0.0F;
    float ballSpeed = 8.0F;
    // After the start-up, throw one ball of this type ("heavy", "fast" or "accuracy") by touch
    // in a match and report the throw instead of the run.
    std::optional<std::string> throwBall;
    // The throw's touches: metres to slide the ball sideways first, screen pixels to pull it back,
    // frames to hold it pulled before letting go, and the seed of the run's random draws.
    float throwMove = 0.0F;
    float throwPull = 400.0F;
    int throwHold = 20;
    int throwSeed = 7;
    // Throws in one run, each in a match of its own.
    int throwCount = 1;
    // Whole matches in one run, one after the other, each a fresh match from the lobby.
    int matchCount = 1;
    // A whole match ("ranked", "practice", "local" or "skillshot") started as the player starts
    // it, and reported; a practice match is left after `throwCount` throws. None: a throw's
    // practice match, unreported. The arena's id; empty: the first arena, or the venue's.
    std::optional<std::string> playMode;
    std::string matchArena;
    std::optional<int> matchVenue;
    // The computer opponent's throws in the whole match: "easy", "mid" or "hard"; none: as it
    // likes.
    std::optional<std::string> aiPlan;
    // Print each throw's (or the whole match's) processor time against its game time (for the
    // benchmark).
    bool throwTiming = false;
    // Print the match HUD's state (banner, timer, gauge and level word, board, result text) at
    // each moment of the throw.
    bool throwHud = false;
    // After the login, print the backend modules' hand-over and run these steps against them
    // instead of the run; none: not asked for.
    std::vector<BackendStep> backendSteps;
    // After the login, run these steps against the purchase service and the store's stand-in
    // instead of the run; none: not asked for.
    std::vector<PurchaseStep> purchaseSteps;
    // The store answers the steps' requests this many milliseconds late.
    int storeDelayMs = 0;
    // The embedded title answers the steps' receipt checks at least this many milliseconds late.
    int titleDelayMs = 0;

    // After the start-up, run these steps against the consent service instead of the run; the
    // consent screen's scripted answers, one per screen in order; and, at the end of the steps,
    // print every record of devtodev, Firebase and crash reporting.
    std::vector<ConsentStep> consentSteps;
    std::vector<std::string> consentAnswers;
    bool printAnalytics = false;
    // After the start-up, run these steps against the ads SDK, its stand-ins and the social
    // rewards instead of the run; none: not asked for.
    std::vector<AdsStep> adsSteps;
    // Serve cross-promotion from the local catalogue server instead of "no ads".
    bool crossPromoLocal = false;

    // A screen of the driver's table (KEY[:ARGS]) to open after the start-up instead of the run,
    // the object paths to tap on it in order, or a gallery whose states are written as pictures.
    std::optional<std::string> screen;
    std::vector<std::string> taps;
    std::optional<std::string> gallery;
    // The player's records the embedded title is given at every start (JSON).
    std::optional<std::string> playerFile;
    bool showHelp = false;

    bool operator==(const Options&) const = default;
};

// The driver's options; an error text instead when the arguments are not understood (one line
// that names the option, without the program's name).
struct ParsedCommandLine {
    Options options;
    std::optional<std::string> error;
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// The help text: every option with its value and default, in the groups run, throw and rack,
// backend, consent, ads, screens and output.
std::string Usage();

}  // namespace App
