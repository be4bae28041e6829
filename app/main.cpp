// The composition root of the client: it reads the command line, sets the process and the
// engine up, registers the program's types and each area's start-up work, and runs the kind of
// run the options choose.

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdsStepsRun.h"
#include "app/BackendStepsRun.h"
#include "app/BootTutorial.h"
#include "app/DefaultRun.h"
#include "app/ProgramSetUp.h"
#include "app/CommandLine.h"
#include "app/ConfigReport.h"
#include "app/ConsentStepsRun.h"
#include "app/GameStart.h"
#include "app/FilmRecorder.h"
#include "app/MatchRun.h"
#include "app/PlayerFile.h"
#include "app/PurchaseStepsRun.h"
#include "app/RackRun.h"
#include "app/ScreenRun.h"
#include "app/StartUpRecovery.h"
#include "app/ThrowRun.h"
#include "game/data/ai/AiForcedThrows.h"
#include "platform/engine/Debug.h"

namespace {

// The options' ball for a throw run.
App::ScriptedThrow::Script ThrowScript(const App::Options& options) {
    App::ScriptedThrow::Script script;
    const std::string ball = options.throwBall.value_or("heavy");
    script.type = ball == "fast"       ? Game::BowlingBallType::FAST
                  : ball == "accuracy" ? Game::BowlingBallType::ACCURACY
                                       : Game::BowlingBallType::HEAVY;
    script.move = options.throwMove;
    script.pull = options.throwPull;
    script.hold = options.throwHold;
    script.seed = options.throwSeed;
    script.hud = options.throwHud;
    return script;
}

// The computer opponent's plan for the whole match: every turn of every round the plan's kind
// (more rounds than any stake has, tie-breaks included).
std::shared_ptr<Game::AiForcedThrows> AiPlan(const std::optional<std::string>& plan) {
    if (!plan) return nullptr;
    constexpr int PlannedRounds = 12;
    constexpr int PlannedTurns = 3;
    const Game::AiThrowType kind = *plan == "easy"   ? Game::AiThrowType::FORCED_EASY
                                   : *plan == "hard" ? Game::AiThrowType::FORCED_HARD
                                                     : Game::AiThrowType::FORCED_MID;
    auto throws = std::make_shared<Game::AiForcedThrows>();
    throws->throwTypesPerRound.assign(PlannedRounds, Game::ThrowTypesPerRound{std::vector<Game::AiThrowType>(PlannedTurns, kind)});
    return throws;
}

// The match: practice in the first arena unless the options name another mode, arena or venue.
App::MatchStarter::Request ThrowMatch(const App::Options& options) {
    App::MatchStarter::Request request;
    const std::string mode = options.playMode.value_or("practice");
    request.mode = mode == "ranked"      ? Game::GameModeNames::Standard
                   : mode == "local"     ? Game::GameModeNames::LocalPVP
                   : mode == "skillshot" ? Game::GameModeNames::Skillshot
                   : mode == "accuracy"  ? Game::GameModeNames::Tutorial
                                         : Game::GameModeNames::Practice;
    request.arenaId = options.matchArena;
    request.venue = options.matchVenue;
    request.forcedAiThrows = AiPlan(options.aiPlan);
    request.reportSteps = options.playMode.has_value();
    return request;
}

// A whole match; a practice match for the asked throws.
App::MatchRun::Options WholeMatch(const App::Options& options) {
    App::MatchRun::Options run;
    run.match = ThrowMatch(options);
    run.seed = options.throwSeed;
    run.throws = run.match.mode == Game::GameModeNames::Practice ? options.throwCount : 0;
    run.timing = options.throwTiming;
    run.matches = options.matchCount;
    run.tutorialSkip = options.tutorialSkip;
    return run;
}

// The rack run, the throw run, the match run, the backend, purchase, consent or ads steps or the default run, with the film beside any of them; the exit
// code.
int RunChosen(const App::Options& options, App::GameStart& start) {
    // A folder the film cannot write into stops the run before it starts.
    std::optional<App::FilmRecorder> film;
    if (options.filmFolder) {
        std::string error;
        if (!film.emplace(*options.filmFolder, options.filmEvery).Prepare(error)) {
            std::cerr << "halvoran_app: cannot write the film into '" << *options.filmFolder << "': " << error << "\n";
            return 2;
        }
        film->Attach();
    }
    // A first start's tutorial is played (or skipped) before the lobby in every run.
    App::MatchRun::Options tutorial;
    tutorial.seed = options.throwSeed;
    // The screens are put up on the main state, never behind the tutorial.
    const bool screens = options.screen || options.gallery;
    tutorial.tutorialSkip = options.tutorialSkip || screens;
    tutorial.timing = options.throwTiming;
    tutorial.match.reportSteps = true;
    // The runs that report one thing of their own play it unreported.
    tutorial.quiet = options.rack || !options.backendSteps.empty() || !options.consentSteps.empty() || !options.purchaseSteps.empty() ||
                     !options.adsSteps.empty() || options.throwBall.has_value() || screens;
    App::BootTutorial bootTutorial(tutorial);
    bootTutorial.Attach();
    // Every start resumes the store module's purchase that a killed run left paid or undelivered;
    // the backend steps print what it found.
    App::StartUpRecovery recovery;
    recovery.Attach();
    Halvoran::ScopedSubscription recoveryLine;
    if (!options.backendSteps.empty())
        recoveryLine = recovery.Finished().Subscribe([](const std::string& text, bool found) {
            if (found) Engine::Console::WriteLine("Start-up recovery: " + text);
        });
    int exitCode = 0;
    // The rack and throw runs need the game started as a player starts it, the backend session
    // included.
    if (options.rack)
        exitCode = App::RackRun::Run(start, {options.ballX, options.ballSpeed});
    else if (!options.backendSteps.empty())
        exitCode = App::BackendStepsRun::Run(start, options.backendSteps);
    else if (!options.purchaseSteps.empty())
        exitCode = App::PurchaseStepsRun::Run(start, recovery,
                                              {options.purchaseSteps, std::chrono::milliseconds(options.storeDelayMs),
                                               std::chrono::milliseconds(options.titleDelayMs)});
    else if (screens)
        exitCode = App::ScreenRun::Run(start, {options.screen, options.taps, options.gallery, options.snapshotFile});
    else if (!options.consentSteps.empty())
        exitCode = App::ConsentStepsRun::Run(
            start, {options.consentSteps, options.consentAnswers, options.printAnalytics, options.snapshotFile});
    else if (!options.adsSteps.empty())
        exitCode = App::AdsStepsRun::Run(start, {options.adsSteps, options.snapshotFile});
    else if (options.playMode && !options.throwBall)
        exitCode = App::MatchRun::Run(start, WholeMatch(options));
    else if (options.throwBall)
        exitCode = App::ThrowRun::Run(start, ThrowScript(options),
                                      {options.throwCount, options.throwTiming, options.snapshotFile, ThrowMatch(options)});
    else
        exitCode = App::DefaultRun::Run(start, options);
    return film ? film->Finish(exitCode) : exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const App::ParsedCommandLine parsed = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // A bad command line is one line naming the option, and nothing has started yet.
    if (parsed.error) {
        std::cerr << "halvoran_app: " << *parsed.error << "\n";
        return 2;
    }
    const App::Options& options = parsed.options;
    if (options.showHelp) {
        Engine::Console::WriteLine(App::Usage());
        return 0;
    }
    std::optional<std::string> patchText;
    if (const auto failed = App::ApplyProcessOptions(options, patchText)) return *failed;

    App::RegisterProgramTypes();
    if (options.printConfig) return App::ConfigReport::PrintShipped();
    App::PrepareEngine(options);
    // A prepared player is given to the embedded title before anything logs in.
    if (options.playerFile) {
        const auto read = App::PlayerFile::Load(*options.playerFile);
        if (!read.player) {
            std::cerr << "halvoran_app: --player " << *options.playerFile << ": " << read.error << "\n";
            return 2;
        }
        if (const std::string error = read.player->SeedEmbeddedTitle(); !error.empty()) {
            std::cerr << "halvoran_app: --player " << *options.playerFile << ": " << error << "\n";
            return 1;
        }
    }
    if (const auto failed = App::StartCrossPromotion(options)) return *failed;

    App::GameStart start(std::move(patchText));
    return RunChosen(options, start);
}
