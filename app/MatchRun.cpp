#include "app/MatchRun.h"

#include <sys/resource.h>

#include <ctime>
#include <utility>

#include "app/BootTutorial.h"
#include "app/FrameworkRun.h"
#include "app/GameStart.h"
#include "app/PlayReport.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/ForcedBall.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/end/SkillshotInfoWindow.h"
#include "game/match/hud/GameplaySettingsWindow.h"
#include "game/match/result/GameResultWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

double MatchProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A uniform draw in [0, 1) from one raw number of the generator.
double UnitDraw(std::mt19937& draws) { return static_cast<double>(draws()) / 4294967296.0; }

}  // namespace

MatchRun::MatchRun(Options options)
    : options_(std::move(options)), draws_(static_cast<std::mt19937::result_type>(options_.seed)) {}

MatchRun::~MatchRun() = default;

int MatchRun::Run(GameStart& start, Options options) {
    const Options asked = options;
    auto run = std::make_unique<MatchRun>(std::move(options));
    run->Attach();
    const int maxFrames = 3 * MaxStartFrames + MaxMatchFrames + BootTutorial::MaxFrames;
    const bool embeddedTitle = PlayFab::PlayFabSettings::TitleServerUrl().empty();
    for (int played = 0;;) {
        for (int frame = 0; frame < maxFrames && !run->Finished(); ++frame) {
            // The embedded title's clock keeps pace with the game's frames, so that the title
            // sees a match last as long as it was played; a title server's time passes for real.
            if (embeddedTitle) PlayFab::LocalTitle::AdvanceClock(Engine::PlayerLoop::FrameTime());
            if (!Engine::PlayerLoop::RunFrame()) break;
            // No match in a start that has not reached the lobby by now, the first start's
            // tutorial aside.
            if (frame >= MaxStartFrames + BootTutorial::BusyFrames() && !run->match_) break;
        }
        // The next match is a run of its own: nothing of the last one's watch or draws goes on.
        if (run->Succeeded() && ++played < asked.matches) {
            run = std::make_unique<MatchRun>(asked);
            run->Attach();
            continue;
        }
        if (run->Finished() || run->match_ || played > 0 || !start.PatchMayHaveBrokenIt()) break;
        run->hook_.Reset();
        start.StartAgainWhenThePatchBrokeIt();
        run = std::make_unique<MatchRun>(asked);
        run->Attach();
    }
    if (!run->Finished())
        run->Finish(false, run->match_ ? "Match: the run ran out of frames" : "Match: the game did not reach the lobby");
    // The turn and the match's watch go before the framework.
    const bool succeeded = run->Succeeded();
    run.reset();
    start.Session().Framework().ShutDown();
    Engine::PlayerLoop::Shutdown();
    return succeeded ? 0 : 1;
}

void MatchRun::Attach() {
    // The touches go in before the pointer events of the same frame are processed.
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [this] { Step(); }, -1);
}

ScriptedThrow::Script MatchRun::DrawScript(std::mt19937& draws, Game::BowlingBallType ball, int seed) {
    ScriptedThrow::Script script;
    script.type = ball;
    // Whole thousandths of a metre, so that the slide prints and repeats exactly.
    const int slide = static_cast<int>(UnitDraw(draws) * (2.0 * MaxSlideMetres * 1000.0 + 1.0));
    script.move = static_cast<float>(slide - static_cast<int>(MaxSlideMetres * 1000.0F)) / 1000.0F;
    script.pull = PullPixels;
    script.hold = MinHoldFrames + static_cast<int>(UnitDraw(draws) * (MaxHoldFrames - MinHoldFrames + 1));
    script.seed = seed;
    script.waitFrames = ChooseWaitFrames;
    return script;
}

void MatchRun::Finish(bool succeeded, std::string line) {
    if (!line.empty()) Write(line);
    succeeded_ = succeeded_ && succeeded;
    finished_ = true;
    throw_.reset();
    subscriptions_.clear();
}

void MatchRun::Step() {
    if (finished_) return;
    if (!match_) {
        if (!options_.match.adopt && !MatchStarter::GameIsReady()) return;
        match_ = std::make_unique<MatchStarter>(options_.match);
        if (!match_->Start()) return Finish(false, "Match: " + match_->Error());
    }
    for (const auto& line : match_->TakeLines()) Write(line);
    switch (match_->GetStage()) {
        case MatchStarter::Stage::Playing: break;
        case MatchStarter::Stage::Back:
            if (options_.timing && !options_.match.adopt) WriteWayTimings();
            return Finish(true, {});
        case MatchStarter::Stage::Failed: return Finish(false, "Match: " + match_->Error());
        case MatchStarter::Stage::Ending:
            // A tutorial played to its end leaves its match without the match's end.
            if (tutorial_ && !ended_ && options_.timing && !options_.tutorialSkip) {
                cpuSeconds_ = MatchProcessorSeconds() - cpuStart_;
                WriteTiming();
            }
            // The match's objects go with it: nothing of the run holds them any longer.
            WriteTutorialLines();
            throw_.reset();
            tutorial_.reset();
            subscriptions_.clear();
            return;
        default: return;
    }
    if (!playing_ && !OnPlaying()) return;
    Play();
}

// The match has loaded: its records, what the run hears of it, and the first turn's finger.
bool MatchRun::OnPlaying() {
    playing_ = true;
    auto& container = *match_->Container();
    const Dalvo::DIContext match = match_->Context();
    state_ = container.GetReference<Game::GameplayStateData>(match);
    rules_ = container.GetReference<Game::GameplayRoundRulesConfigData>(match);
    configs_ = container.GetReference<Game::GameplayConfigsProviderService>(match);
    balls_ = ::Engine::Ref<Game::BowlingBallsController>::From(container.GetReference<Game::BowlingBallsController>(match).get());
    pins_ = ::Engine::Ref<Game::PinsController>::From(container.GetReference<Game::PinsController>(match).get());
    auto* bus = container.GetReference<Dalvo::ProjectEventBus>(match).get();
    if (!state_ || !rules_ || !balls_ || !pins_ || !bus) {
        Finish(false, "Match: the match holds no state, round rules, balls, pins or bus");
        match_->End();
        return false;
    }
    subscriptions_.push_back(bus->Subscribe<Game::GameBallChosenEvent>(
        {this, "MatchRun.BallChosen"}, [this](const std::shared_ptr<Game::GameBallChosenEvent>& chosen) {
            if (!balls_) return;
            if (const auto ball = balls_->GetBallWithIndex(chosen->chosenBallIndex)) turnBall_ = ball->type;
        }));
    subscriptions_.push_back(
        bus->Subscribe<Game::GameTurnStartedEvent>({this, "MatchRun.TurnStarted"}, [this](const auto&) { ++turns_; }));
    subscriptions_.push_back(
        bus->Subscribe<Game::GameAddPointsEvent>({this, "MatchRun.PointsAsked"}, [this](const auto&) { OnPointsAsked(); }));
    subscriptions_.push_back(bus->Subscribe<Game::GameEndedEvent>({this, "MatchRun.Ended"}, [this](const auto&) {
        ended_ = true;
        cpuSeconds_ = MatchProcessorSeconds() - cpuStart_;
    }));
    Write(FormatWith("Match: {0} in {1}, seed {2}", Game::GameModeNamesName(state_->gameMode),
                                          match_->ArenaId(), options_.seed));
    if (state_->gameMode == Game::GameModeNames::Tutorial)
        tutorial_ = std::make_unique<TutorialPlayer>(container, match, options_.tutorialSkip);
    cpuStart_ = MatchProcessorSeconds();
    // The player opens every match the starter starts: its finger is there from the intro on, as
    // the one-throw run's is, and the seeded draws and the physics start again with it.
    if (Scripted(state_->WhoThrowsFirst)) StartTurn(true);
    return true;
}

bool MatchRun::Scripted(Game::PlayerType side) const {
    return side == Game::PlayerType::Player || state_->gameMode == Game::GameModeNames::LocalPVP;
}

void MatchRun::Write(const std::string& line) const {
    if (!options_.quiet) Engine::Console::WriteLine(line);
}

bool MatchRun::Solo() const {
    return state_->gameMode == Game::GameModeNames::Practice || state_->gameMode == Game::GameModeNames::Skillshot ||
           state_->gameMode == Game::GameModeNames::Tutorial;
}

void MatchRun::WriteTutorialLines() {
    if (!tutorial_) return;
    for (const auto& line : tutorial_->TakeLines()) Write(line);
}

// The ball the match would pick for the thrower: a forced one, else the best for the last result.
Game::BowlingBallType MatchRun::HintedBall() const {
    if (const auto forced = Game::ForcedBallType(configs_.get(), rules_.get())) return *forced;
    if (const auto ball = balls_->GetBestBallForSituation(state_->lastThrowResult)) return ball->type;
    return Game::BowlingBallType::HEAVY;
}

void MatchRun::StartTurn(bool freshStart) {
    auto script = DrawScript(draws_, HintedBall(), options_.seed);
    script.side = freshStart ? state_->WhoThrowsFirst : state_->WhoThrowsNow;
    script.freshStart = freshStart;
    script.guide = tutorial_.get();
    // The first finger is there before its turn has started.
    playedTurn_ = freshStart ? turns_ + 1 : turns_;
    throw_ = std::make_unique<ScriptedThrow>(script, *match_->Container(), match_->Context());
    if (throw_->Build()) return;
    for (const auto& line : throw_->Describe()) Write(line);
    succeeded_ = false;
    throw_.reset();
}

void MatchRun::Play() {
    ++matchFrames_;
    if (tutorial_) {
        tutorial_->Step();
        WriteTutorialLines();
    }
    if (pending_ && MatchReport::Booked(*state_, pending_->thrower) > pending_->booked) WriteThrow();
    WatchRounds();
    if (awaitingEnd_) return AwaitEnd();
    if (ended_) return OnMatchEnded();
    if (leaving_) return;
    ReadSkillshotInfo();
    if (throw_ && !throw_->Step()) {
        if (throw_->Failed()) {
            for (const auto& line : throw_->Describe()) Write(line);
            succeeded_ = false;
        }
        throw_.reset();
    }
    if (!throw_ && options_.throws > 0 && scored_ >= options_.throws) return LeavePractice();
    if (!throw_ && state_->gameplayStates == Game::GameplayStates::BALL_CHOOSING && Scripted(state_->WhoThrowsNow) &&
        turns_ != playedTurn_) {
        StartTurn(false);
        if (throw_) throw_->Step();
    }
    if (matchFrames_ >= MaxMatchFrames) {
        Finish(false, "Match: the match ran out of frames");
        match_->End();
    }
}

// A skillshot's rules come up after its intro until the player has seen them once: the player
// reads them and goes on, which hands the lane to the first thrower.
void MatchRun::ReadSkillshotInfo() {
    if (options_.match.mode != Game::GameModeNames::Skillshot) return;
    const auto ui = Core::UI();
    const auto info = ui ? ui->GetWindow<Game::SkillshotInfoWindow>() : nullptr;
    if (info && info->IsVisible()) info->OnContinuePressed();
}

// The points of the turn just ended are asked for: the rack and the clock as the scoring reads
// them, before it books the throw.
void MatchRun::OnPointsAsked() {
    if (pending_) WriteThrow();
    pending_ = MatchReport::Before(*state_, rules_->CurrentRoundScoringConfigData, turnBall_, pins_->KnockedIndexes());
}

void MatchRun::WriteThrow() {
    Write(MatchReport::Throw(++scored_, *pending_, *state_));
    pending_.reset();
}

// The tie-break once its round rules are in force, and both boards once a round has been
// finished by both sides.
void MatchRun::WatchRounds() {
    if (!tieBreakReported_ && rules_->CurrentRoundBaseConfigData.IsTieBreaker &&
        state_->gameplayStates >= Game::GameplayStates::TURN_STARTED) {
        tieBreakReported_ = true;
        const auto& base = rules_->CurrentRoundBaseConfigData;
        Write(FormatWith(
            "Match tie-break: round {0} ({1}), {2}, {3} turn(s), {4} point(s) a second left", state_->CurrentRoundIndex + 1,
            base.Name, base.ForceBall ? std::string(BallTypeName(base.ForcedBallType)) + " ball only" : std::string("any ball"),
            base.TurnsCount, rules_->CurrentRoundScoringConfigData.PointsForRemainingTime));
    }
    const bool bothSides = !Solo();
    while (roundsReported_ < state_->CurrentRoundIndex) {
        ++roundsReported_;
        WriteBoards(FormatWith("after round {0}", roundsReported_), bothSides);
    }
}

void MatchRun::WriteBoards(const std::string& heading, bool bothSides) {
    lastBoards_ = MatchReport::Boards({}, *state_, bothSides);
    for (const auto& line : MatchReport::Boards(heading, *state_, bothSides)) Write(line);
}

// The match is over: the last boards and the result, then back to the lobby.
void MatchRun::OnMatchEnded() {
    if (leaving_) return;
    leaving_ = true;
    throw_.reset();
    const bool solo = Solo();
    // The boards of the last round stand as they were printed unless the end changed them.
    if (MatchReport::Boards({}, *state_, !solo) != lastBoards_) WriteBoards("at the end", !solo);
    Write(solo ? MatchReport::SoloResult(*state_)
                                    : MatchReport::Result(*state_, rules_->CurrentRoundScoringConfigData));
    if (options_.timing) WriteTiming();
    // The match's own end leads back: a skillshot once its points are reported, a match of two
    // sides through the result window's continue.
    awaitingEnd_ = true;
}

// The match's processor time against its game time, and the process's peak memory.
void MatchRun::WriteTiming() const {
    const double gameSeconds = matchFrames_ * Engine::PlayerLoop::FrameTime();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Write(FormatWith(
        "Match timing: {0:F3} s of processor time for {1:F3} s of game time ({2:F0} times real time), peak RSS {3} MB",
        cpuSeconds_, gameSeconds, cpuSeconds_ > 0.0 ? gameSeconds / cpuSeconds_ : 0.0, usage.ru_maxrss / 1024));
}

// How long the way into the match and the way back took, in frames and processor time.
void MatchRun::WriteWayTimings() {
    const auto write = [this](const char* way, const char* stretch, const std::optional<MatchStarter::Stretch>& gone) {
        Write(gone ? FormatWith("Play timing: the way {0} ({1}) took {2} frames and {3:F3} s of processor time", way,
                                stretch, gone->frames, gone->cpuSeconds)
                   : FormatWith("Play timing: the way {0} ({1}) was not seen", way, stretch));
    };
    write("in", "the press to the match's start", match_->WayIn());
    write("out", "the match's end to the lobby's arrival", match_->WayOut());
}

// After a match of two sides the player looks at the result window until it offers to go on and
// its show is over, and then goes on; a skillshot goes back by itself. A match whose end never leads back fails.
void MatchRun::AwaitEnd() {
    if (++endFrames_ > MaxEndFrames) {
        Finish(false, "Match: the match's end did not lead back to the lobby");
        match_->End();
        return;
    }
    if (options_.match.mode == Game::GameModeNames::Skillshot) return;
    const auto ui = Core::UI();
    const auto result = ui ? ui->GetWindow<Game::GameResultWindow>() : nullptr;
    const bool offered = result && result->IsVisible() && result->view.continueButton &&
                         result->view.continueButton->ActiveInHierarchy() && !result->view.animSequence.IsActive();
    if (result && result->IsVisible()) resultWatch_.Observe(*result);
    if (!offered) {
        resultFrames_ = 0;
        return;
    }
    if (++resultFrames_ < ResultLookFrames) return;
    for (const auto& line : resultWatch_.Lines(*result)) Write(line);
    result->OnContinuePressed();
}

// A practice match never ends: after its throws the player leaves it by the settings' exit.
void MatchRun::LeavePractice() {
    leaving_ = true;
    const auto ui = Core::UI();
    const auto hud = ui ? ui->GetWindow<Game::GameplayWindow>() : nullptr;
    if (hud) hud->OnSettingsWindowPressed();
    const auto settings = ui ? ui->GetWindow<Game::GameplaySettingsWindow>() : nullptr;
    if (!settings || !settings->view.exitButton || !settings->view.exitButton->ActiveSelf()) {
        Finish(false, "Match: the in-match settings show no exit");
        match_->End();
        return;
    }
    WriteBoards("at the exit", false);
    Write(FormatWith("Match: left after {0} throw(s) by the settings' exit", scored_));
    settings->ExitMatch();
}

}  // namespace App
