#include "app/MatchStarter.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "app/BootTutorial.h"
#include "app/MainStateWait.h"
#include "app/PlayReport.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/flow/starters/LobbyPlayButton.h"
#include "platform/engine/DownloadableBundles.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

// A long step's own progress is reported each time it passes another quarter.
constexpr float ProgressMilestone = 0.25F;

std::shared_ptr<Dalvo::LoaderQueue> Queue(Dalvo::IDIContainer* container) {
    return container ? container->GetReference<Dalvo::LoaderQueue>() : nullptr;
}

}  // namespace

MatchStarter::MatchStarter(Request request) : request_(std::move(request)) {}

MatchStarter::~MatchStarter() = default;

bool MatchStarter::GameIsReady() {
    if (!MainStateIsUp()) return false;
    auto* container = Dalvo::ProjectDIContainer::Instance();
    if (!container) return false;
    const auto queue = Queue(container);
    const auto background = container->GetReference<Game::LoadedArenaDataHolder>();
    // A match of the game's own (the first start's tutorial) plays in the lobby's arena.
    const auto session = container->GetReference<Game::ProjectSessionData>();
    return queue && !queue->IsStarted() && background && !(session && session->IsGameState) && !BootTutorial::Busy() &&
           ::Engine::SceneManager::GetSceneByName(background->Data.SceneName) != nullptr;
}

void MatchStarter::Fail(std::string why) {
    error_ = std::move(why);
    stage_ = Stage::Failed;
}

bool MatchStarter::Start() {
    container_ = Dalvo::ProjectDIContainer::Instance();
    bus_ = container_ ? container_->GetReference<Dalvo::ProjectEventBus>().get() : nullptr;
    const auto arenas = Core::GetService<::Services::ArenasManagementService>();
    if (!container_ || !bus_ || !arenas) {
        Fail("the game has no injection container, event bus or arenas");
        return false;
    }
    const int venue = request_.venue.value_or(0);
    if (request_.arenaId.empty() && (venue < 0 || static_cast<std::size_t>(venue) >= arenas->GetArenasCount())) {
        Fail(FormatWith("there is no venue {0}; the arenas are venues 0 to {1}", venue,
                        static_cast<int>(arenas->GetArenasCount()) - 1));
        return false;
    }
    const auto arena = request_.arenaId.empty() ? arenas->GetArenaData(std::int32_t{venue})
                                                : arenas->GetArenaData(request_.arenaId);
    // The arenas' look-up by id answers the first arena for an unknown one.
    if (!arena || (!request_.arenaId.empty() && arena->ArenaId != request_.arenaId)) {
        Fail("no arena is named \"" + request_.arenaId + "\"");
        return false;
    }
    arenaId_ = arena->ArenaId;
    if (arena->IsArenaFromBundle) AskBytesToDownload(arena->SceneName);
    venue_ = 0;
    for (std::size_t index = 0; index < arenas->GetArenasCount(); ++index)
        if (const auto each = arenas->GetArenaData(static_cast<std::int32_t>(index)); each && each->ArenaId == arenaId_)
            venue_ = static_cast<int>(index);

    if (request_.adopt) {
        Watch();
        WatchTheStart();
        stage_ = Stage::Starting;
        pressed_ = Now();
        return true;
    }
    Press(*arena);
    return stage_ != Stage::Failed;
}

// The way in and out as the run reports and follows it: the loading's steps, the match's start
// and the end request of a running match.
void MatchStarter::Watch() {
    subscriptions_.push_back(bus_->Subscribe<Dalvo::LoaderStepInProgressChangedEvent>(
        {this, "MatchStarter.StepChanged"}, [this](const auto&) { OnStepChanged(); }));
    subscriptions_.push_back(bus_->Subscribe<Dalvo::LoaderProgressEvent>(
        {this, "MatchStarter.Progress"}, [this](const auto&) { OnStepChanged(); }));
    subscriptions_.push_back(bus_->Subscribe<Dalvo::LoaderFinishedEvent>(
        {this, "MatchStarter.Finished"}, [this](const auto&) { OnLoaderFinished(); }));
    subscriptions_.push_back(bus_->Subscribe<Game::EndGameRequestEvent>({this, "MatchStarter.EndRequested"}, [this](const auto&) {
        if (stage_ == Stage::Playing) stage_ = Stage::Ending;
    }));
    subscriptions_.push_back(bus_->Subscribe<Game::GameStartedEvent>({this, "MatchStarter.Started"}, [this](const auto&) {
        if (const auto holder = container_->GetReference<Game::GameplayContextsHolder>()) context_ = holder->GameContext;
        stage_ = Stage::Playing;
        if (!bundleScene_.empty()) AskBytesToDownload(bundleScene_);
    }));
}

// The player's way into the match: the lobby's play button for a ranked match, the practice, the
// two-player and the skillshot starts as the lobby and the developer options fire them. The
// starters build the start record; the start request they fire names the arena played.
void MatchStarter::Press(const Game::ArenaData& arena) {
    Watch();
    WatchTheStart();
    stage_ = Stage::Starting;
    pressed_ = Now();
    switch (request_.mode) {
        case Game::GameModeNames::Standard: {
            // The lobby plays the player's venue; a venue or arena asked for is the developer's
            // forced one.
            const auto configs = container_->GetReference<Game::GameplayConfigsProviderService>();
            if (configs && (request_.venue || !request_.arenaId.empty())) {
                configs->forceArena = true;
                configs->forcedArena = venue_;
            }
            Report("Play: the lobby's play button");
            Game::LobbyPlayButton(container_, bus_).OnArenaSelectButton();
            return;
        }
        case Game::GameModeNames::LocalPVP: {
            auto start = std::make_shared<Game::LocalCoopStartEvent>();
            start->arenaId = arena.ArenaId;
            Report("Play: a two-player match in " + arena.ArenaId);
            bus_->Fire(start);
            return;
        }
        case Game::GameModeNames::Tutorial: {
            auto start = std::make_shared<Game::AccuracyTutorialMatchStartEvent>();
            start->arenaId = arena.ArenaId;
            Report("Play: the accuracy tutorial");
            bus_->Fire(start);
            return;
        }
        case Game::GameModeNames::Skillshot: {
            auto start = std::make_shared<Game::SkillshotStartEvent>();
            start->arenaId = arena.ArenaId;
            start->modeName = SkillshotMode;
            Report(std::string("Play: the skillshot ") + SkillshotMode);
            bus_->Fire(start);
            return;
        }
        default: {
            auto start = std::make_shared<Game::PracticeStartEvent>();
            start->arenaId = arena.ArenaId;
            start->arenaNo = venue_;
            Report("Play: a practice match in " + arena.ArenaId);
            bus_->Fire(start);
            return;
        }
    }
}

// What the starters make of the press: the search, the start request, both sides and the pot,
// and the title's answer to the report of a ranked or two-player match, against the
// standing the player had at the start.
void MatchStarter::WatchTheStart() {
    subscriptions_.push_back(bus_->Subscribe<Game::MatchmakingStartEvent>(
        {this, "MatchStarter.Search"},
        [this](const std::shared_ptr<Game::MatchmakingStartEvent>& search) { Report(PlayReport::Search(*search)); }));
    subscriptions_.push_back(bus_->Subscribe<Game::StartGameRequestEvent>(
        {this, "MatchStarter.StartRequested"}, [this](const std::shared_ptr<Game::StartGameRequestEvent>& started) {
            arenaId_ = started->ArenaId;
            startRequested_ = true;
            Report("Play: the start request for " + arenaId_);
            // The developer's plan for the computer opponent stands over the starter's.
            if (request_.forcedAiThrows) started->forcedAiThrows = request_.forcedAiThrows;
            before_ = PlayReport::StandingNow(*container_);
        }));
    // The opponent a search finds is in the start record once the match has loaded: both sides of
    // a ranked or two-player match, and a ranked match's pot.
    subscriptions_.push_back(bus_->Subscribe<Game::GameStartedEvent>({this, "MatchStarter.Sides"}, [this](const auto&) {
        const bool ranked = request_.mode == Game::GameModeNames::Standard;
        const auto start = container_->GetReference<Game::GameplayPlayersStartData>();
        if (!start || (!ranked && request_.mode != Game::GameModeNames::LocalPVP)) return;
        for (const auto& line : PlayReport::Sides(*start, start->localCoOp)) Report(line);
        if (const auto session = container_->GetReference<Game::ProjectSessionData>(); session && ranked)
            Report(PlayReport::Pot(*session));
    }));
    subscriptions_.push_back(bus_->Subscribe<Game::GameStartedEvent>(
        {this, "MatchStarter.WayIn"}, [this](const auto&) { if (!wayIn_) wayIn_ = Since(pressed_); }));
    subscriptions_.push_back(bus_->Subscribe<Game::GameEndedEvent>(
        {this, "MatchStarter.MatchEnded"}, [this](const auto&) { if (!ended_) ended_ = Now(); }));
    subscriptions_.push_back(bus_->Subscribe<Game::MenuLoadedEvent>({this, "MatchStarter.WayOut"}, [this](const auto&) {
        if (ended_ && !wayOut_) wayOut_ = Since(*ended_);
    }));
    subscriptions_.push_back(bus_->Subscribe<Game::GameResultReportedEvent>(
        {this, "MatchStarter.Reported"}, [this](const std::shared_ptr<Game::GameResultReportedEvent>& answer) {
            Report(PlayReport::Answer(answer->success, answer->error, before_, PlayReport::StandingNow(*container_)));
        }));
}

MatchStarter::Mark MatchStarter::Now() {
    return {::Engine::Time::FrameCount(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC};
}

MatchStarter::Stretch MatchStarter::Since(const Mark& mark) {
    const Mark now = Now();
    return {now.frame - mark.frame, now.cpuSeconds - mark.cpuSeconds};
}

void MatchStarter::Report(std::string line) {
    if (request_.reportSteps) lines_.push_back(std::move(line));
}

void MatchStarter::End() {
    if (stage_ != Stage::Playing || !bus_) return;
    stage_ = Stage::Ending;
    bus_->Fire<Game::EndGameRequestEvent>();
}

// A step has begun, advanced or ended: a line at each quarter of a long step's own progress and
// one when it ends.
void MatchStarter::OnStepChanged() {
    // A followed match's way in starts with its start request: the steps before are the start-up's.
    if (!request_.reportSteps || (request_.adopt && !startRequested_)) return;
    const auto queue = Queue(container_);
    if (!queue) return;
    const auto& step = queue->StepInProgress();
    if (step != current_) {
        if (current_) WriteStepLine(*queue, *current_);
        current_ = step;
        lastMilestone_ = 0;
        return;
    }
    if (!step) return;
    const int milestone = static_cast<int>(std::floor(std::clamp(step->GetProgress(), 0.0F, 1.0F) / ProgressMilestone));
    if (milestone <= lastMilestone_ || milestone * ProgressMilestone >= 1.0F) return;
    lastMilestone_ = milestone;
    WriteStepLine(*queue, *step);
}

void MatchStarter::WriteStepLine(const Dalvo::LoaderQueue& queue, Dalvo::LoaderStep& step) {
    const auto& steps = queue.Steps;
    const auto at = std::find_if(steps.begin(), steps.end(), [&step](const auto& each) { return each.get() == &step; });
    const auto index = at == steps.end() ? 0 : static_cast<int>(at - steps.begin()) + 1;
    lines_.push_back(FormatWith("Loading: step {0} of {1}, {2}, {3:F0}%", index, steps.size(), step.GetDescription(),
                                std::clamp(step.GetProgress(), 0.0F, 1.0F) * 100.0F));
}

// A downloadable arena's bytes not yet in the cache, asked when the match is asked for and
// again once it has loaded: the way in fetches what is missing.
void MatchStarter::AskBytesToDownload(const std::string& scene) {
    bundleScene_ = scene;
    if (!request_.reportSteps) return;
    auto size = ::Engine::DownloadableBundles::GetDownloadSize(scene);
    subscriptions_.push_back(size->Completed().Subscribe([this, scene](::Engine::BundleSizeOperation& answered) {
        lines_.push_back(answered.Status() == ::Engine::BundleOperationStatus::Succeeded
                             ? FormatWith("Match: the arena {0} has {1} bytes to download", arenaId_, answered.Result())
                             : "Match: the arena " + arenaId_ + "'s download size is unknown: " + answered.Error());
    }));
    sizeOperations_.push_back(std::move(size));
}

void MatchStarter::OnLoaderFinished() {
    if (request_.reportSteps) {
        if (const auto queue = Queue(container_); queue && current_) WriteStepLine(*queue, *current_);
        lines_.push_back("Loading: done");
    }
    current_ = nullptr;
    if (stage_ != Stage::Ending) return;
    stage_ = Stage::Back;
    const auto background = container_->GetReference<Game::LoadedArenaDataHolder>();
    if (request_.reportSteps)
        lines_.push_back(background ? "Match: back in the lobby before " + background->Data.ArenaId + " (" +
                                          background->Data.SceneName + ")"
                                    : std::string("Match: back in the lobby, with no background arena"));
}

}  // namespace App
