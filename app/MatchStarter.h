#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
struct GameplayPlayersStartData;
}  // namespace Game

namespace App {

// The driver's way into a match and back, as a match starter does it: the start record of the
// next match (both sides on their starter sets, the player throwing first) goes into the project
// container, the start request goes out on the project bus, and the transition's recipe loads
// the match behind the loading window; the end request takes the game back to the lobby's
// background arena. The record waits for the connection for half a second of game time, as
// a starter does until the opponent is known. A standard match is played against the computer,
// a skillshot alone, a local match by two on the one device. A pressed start instead goes the
// player's way in, the game's own starters building the match from the lobby's play button or
// the practice, two-player and skillshot starts.
class MatchStarter {
public:
    enum class Stage { Idle, Starting, Playing, Ending, Back, Failed };

    // The seconds of game time the start record asks the loading to wait for the connection.
    static constexpr float ConnectionWaitSeconds = 0.5F;

    struct Request {
        Game::GameModeNames mode = Game::GameModeNames::Practice;
        // The arena's id ("Arena1"); empty: the first arena, or the venue's.
        std::string arenaId;
        // The venue whose arena the match is played in (its index among the arenas), when no
        // arena is named.
        std::optional<int> venue;
        // The computer opponent's throw plan; none: it throws as it likes.
        std::shared_ptr<Game::AiForcedThrows> forcedAiThrows;
        // Each loader step's description key and progress go into the lines.
        bool reportSteps = false;
        // Started as the player starts it (the lobby's play button, the practice, two-player and
        // skillshot starts), the starters building the start record, instead of by a record of
        // the driver's own.
        bool press = false;
    };

    // The skillshot mode a pressed skillshot plays.
    static constexpr const char* SkillshotMode = "Skillshot_1";

    explicit MatchStarter(Request request);
    ~MatchStarter();
    MatchStarter(const MatchStarter&) = delete;
    MatchStarter& operator=(const MatchStarter&) = delete;

    // The game may be asked for a match: it is in its main state, its start-up queue has
    // finished and the lobby's background arena stands.
    static bool GameIsReady();

    // Registers the start record and fires the start request; false, with the reason in
    // Error(), when the arena is unknown or the game has no container or bus.
    bool Start();
    // Once a frame, before the frame's update: the connection wait and the stages.
    void Step();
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
    // The report's lines since the last take: the loader steps, and the arena the lobby shows
    // once the match has ended.
    std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

private:
    void Watch();
    void Press(const Game::ArenaData& arena);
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
    std::shared_ptr<Game::GameplayPlayersStartData> startData_;
    float connectionWait_ = 0.0F;
    // The step in progress, and the last quarter of its progress a line was written for.
    std::shared_ptr<Dalvo::LoaderStep> current_;
    int lastMilestone_ = 0;
    std::vector<std::string> lines_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace App
