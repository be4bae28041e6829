#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayReport.h"
#include "base/Event.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/injection/DIContext.h"

namespace Dalvo {
class IDIContainer;
class IEventBus;
class LoaderQueue;
class LoaderStep;
}  // namespace Dalvo

namespace Engine {
class BundleSizeOperation;
}  // namespace Engine

namespace Game {
struct AiForcedThrows;
struct ArenaData;
}  // namespace Game

namespace App {

// The driver's way into a match and back, the player's way: the lobby's play button for a ranked
// match (a search for an opponent), the practice, two-player, skillshot and accuracy-tutorial
// starts for the others; or a match the game starts by itself, followed.
// The game's own starters build the match, the transition's recipe loads it behind the loading
// window, and the end request takes the game back to the lobby's background arena. The starter
// reports the way in (the search, both sides and the pot, the loader's steps) and the title's
// answer to the match's report.
class MatchStarter {
public:
    enum class Stage { Idle, Starting, Playing, Ending, Back, Failed };

    struct Request {
        Game::GameModeNames mode = Game::GameModeNames::Practice;
        // The arena's id ("Arena1"); empty: the first arena, or the venue's.
        std::string arenaId;
        // The venue whose arena the match is played in (its index among the arenas), when no
        // arena is named.
        std::optional<int> venue;
        // The computer opponent's throw plan over the starter's; none: the starter's.
        std::shared_ptr<Game::AiForcedThrows> forcedAiThrows;
        // The way in (the press, the search, the sides, the loader's steps) and the title's
        // answer to the report go into the lines.
        bool reportSteps = false;
        // Nothing is pressed: the game starts the match by itself (a new player's first start
        // goes into the tutorial match before the lobby), and the starter follows it from now.
        bool adopt = false;
    };

    // The skillshot mode a pressed skillshot plays.
    static constexpr const char* SkillshotMode = "Skillshot_1";

    explicit MatchStarter(Request request);
    ~MatchStarter();
    MatchStarter(const MatchStarter&) = delete;
    MatchStarter& operator=(const MatchStarter&) = delete;

    // The game may be asked for a match: it is in its main state, its start-up queue has
    // finished, no match is running and the lobby's background arena stands.
    static bool GameIsReady();

    // Registers the start record and fires the start request; false, with the reason in
    // Error(), when the arena is unknown or the game has no container or bus.
    bool Start();
    // Fires the end request of a running match. One fired by anything else (the in-match settings'
    // exit) takes the match back the same way.
    void End();

    Stage GetStage() const { return stage_; }
    const std::string& Error() const { return error_; }
    // The arena the match is played in and its scene.
    const std::string& ArenaId() const { return arenaId_; }
    // The match's context while it is playing.
    Dalvo::DIContext Context() const { return context_; }
    Dalvo::IDIContainer* Container() const { return container_; }
    // The frames and processor seconds of a stretch of the run.
    struct Stretch {
        std::int64_t frames = 0;
        double cpuSeconds = 0.0;
    };
    // The way in (the press to the match's start) and the way out (the match's end to the lobby's
    // arrival), once each has been gone.
    const std::optional<Stretch>& WayIn() const { return wayIn_; }
    const std::optional<Stretch>& WayOut() const { return wayOut_; }

    // The report's lines since the last take: the loader steps, and the arena the lobby shows
    // once the match has ended.
    std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

private:
    void Watch();
    void Press(const Game::ArenaData& arena);
    void WatchTheStart();
    void Report(std::string line);
    void OnStepChanged();
    void WriteStepLine(const Dalvo::LoaderQueue& queue, Dalvo::LoaderStep& step);
    void OnLoaderFinished();
    void AskBytesToDownload(const std::string& scene);
    void Fail(std::string why);

    Request request_;
    Stage stage_ = Stage::Idle;
    std::string error_;
    std::string arenaId_;
    int venue_ = 0;
    // A downloadable arena's scene, and the asks of its download sizes.
    std::string bundleScene_;
    std::vector<std::shared_ptr<::Engine::BundleSizeOperation>> sizeOperations_;
    Dalvo::IDIContainer* container_ = nullptr;
    Dalvo::IEventBus* bus_ = nullptr;
    Dalvo::DIContext context_;
    struct Mark {
        std::int64_t frame = 0;
        double cpuSeconds = 0.0;
    };
    static Mark Now();
    static Stretch Since(const Mark& mark);
    Mark pressed_;
    std::optional<Mark> ended_;
    std::optional<Stretch> wayIn_;
    std::optional<Stretch> wayOut_;
    bool startRequested_ = false;
    // The player's standing when the match was asked for.
    PlayReport::Standing before_;
    // The step in progress, and the last quarter of its progress a line was written for.
    std::shared_ptr<Dalvo::LoaderStep> current_;
    int lastMilestone_ = 0;
    std::vector<std::string> lines_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace App
