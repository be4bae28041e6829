#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/MatchReport.h"
#include "app/MatchStarter.h"
#include "app/PlayReport.h"
#include "app/ScriptedThrow.h"
#include "app/TutorialPlayer.h"
#include "base/Event.h"
#include "platform/engine/Ref.h"

namespace Game {
class BowlingBallsController;
class GameplayStateData;
class PinsController;
struct GameplayRoundRulesConfigData;
class GameplayConfigsProviderService;
}  // namespace Game

namespace App {

class GameStart;

// The driver's whole-match run: once the game has reached the lobby a match is started as a
// starter starts one, and played to its end through the match's own systems. The scripted sides
// (the player; both sides of a local match) throw by touch, turn after turn: 1.5 s into ball
// choosing the finger taps the ball the match hints for the situation, slides it a drawn
// distance, pulls it 400 px and holds it a drawn number of frames, the draws coming from the
// run's own generator seeded from the run's seed; the computer opponent plays a standard match's
// other side. Every scored throw, the boards after each round, the tie-break and the result with
// its deciding rule are printed as the match goes; at the match's end the match's own end leads
// back to the lobby (the player goes on from the result window; a skillshot goes back once its
// points are reported). A practice match, which never ends, is left after its throws by the
// in-match settings' exit.
class MatchRun {
public:
    // Frames the start-up may take before the run gives up on the main state, and those a whole
    // match may take.
    static constexpr int MaxStartFrames = 1200;
    static constexpr int MaxMatchFrames = 60 * 60 * 30;
    // Frames the finger waits once ball choosing has started, before it taps the ball.
    static constexpr int ChooseWaitFrames = 90;
    // The finger's pull, its sideways slide at most (either way) and the frames it holds the ball.
    static constexpr float PullPixels = 400.0F;
    static constexpr float MaxSlideMetres = 0.15F;
    static constexpr int MinHoldFrames = 10;
    static constexpr int MaxHoldFrames = 40;
    // Frames the player looks at the result window once it offers to go on and has shown all it
    // shows, and those the match's end may take to lead back.
    static constexpr int ResultLookFrames = 90;
    static constexpr int MaxEndFrames = 60 * 60;

    struct Options {
        MatchStarter::Request match;
        int seed = 7;
        // A practice match's throws before its exit; 0: as many as the match lasts.
        int throws = 0;
        // Also print the match's processor time against its game time and the process's peak
        // resident memory.
        bool timing = false;
        // Matches played one after the other in the one process, each started afresh from the
        // lobby with the seed's draws from their start.
        int matches = 1;
        // A tutorial match's player presses skip at the first step.
        bool tutorialSkip = false;
        // Nothing of the match is printed.
        bool quiet = false;
    };

    explicit MatchRun(Options options);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // Boots the game, plays the match once the lobby is up (and again from the lobby for each
    // further match asked for), printing its lines as it goes, and shuts the framework down; the
    // process's exit code. A start broken by a stored patch is made again.
    static int Run(GameStart& start, Options options);

    // The touches of one scripted turn, the draws taken from the run's generator: a uniform
    // slide within ±MaxSlideMetres (in thousandths) and a hold of MinHoldFrames to MaxHoldFrames.
    // The draws are made from the generator's raw numbers, so they are the same on every
    // standard library.
    static ScriptedThrow::Script DrawScript(std::mt19937& draws, Game::BowlingBallType ball, int seed);

    void Attach();
    bool Finished() const { return finished_; }
    bool Succeeded() const { return finished_ && succeeded_; }

private:
    void Step();
    bool OnPlaying();
    void Play();
    void ReadSkillshotInfo();
    void StartTurn(bool freshStart);
    Game::BowlingBallType HintedBall() const;
    bool Scripted(Game::PlayerType side) const;
    // Practice, skillshot and tutorial matches have the player's side alone on the board.
    bool Solo() const;
    void Write(const std::string& line) const;
    void WriteTutorialLines();
    void OnPointsAsked();
    void WriteThrow();
    void WatchRounds();
    void WriteBoards(const std::string& heading, bool bothSides);
    void OnMatchEnded();
    void AwaitEnd();
    void WriteWayTimings();
    void WriteTiming() const;
    void LeavePractice();
    void Finish(bool succeeded, std::string line);

    Options options_;
    std::mt19937 draws_;
    std::unique_ptr<MatchStarter> match_;
    std::unique_ptr<ScriptedThrow> throw_;
    // The player of a tutorial match's steps.
    std::unique_ptr<TutorialPlayer> tutorial_;
    bool playing_ = false;
    bool ended_ = false;
    bool leaving_ = false;
    bool awaitingEnd_ = false;
    int endFrames_ = 0;
    int resultFrames_ = 0;
    // What the result window showed as its show ran.
    PlayReport::ResultWatch resultWatch_;
    bool finished_ = false;
    bool succeeded_ = true;
    // The turns started so far, and the one the last scripted finger played or gave up.
    int turns_ = 0;
    int playedTurn_ = -1;
    int scored_ = 0;
    int roundsReported_ = 0;
    bool tieBreakReported_ = false;
    // The boards last printed, without their heading.
    std::vector<std::string> lastBoards_;
    Game::BowlingBallType turnBall_ = Game::BowlingBallType::HEAVY;
    std::optional<MatchReport::ThrowFacts> pending_;
    // Game and processor time from the match's start to its end.
    int matchFrames_ = 0;
    double cpuStart_ = 0.0;
    double cpuSeconds_ = 0.0;

    std::shared_ptr<Game::GameplayStateData> state_;
    std::shared_ptr<Game::GameplayRoundRulesConfigData> rules_;
    std::shared_ptr<Game::GameplayConfigsProviderService> configs_;
    ::Engine::Ref<Game::BowlingBallsController> balls_;
    ::Engine::Ref<Game::PinsController> pins_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
