#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowLevel.h"
#include "game/data/matchstate/GameplayStates.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Ref.h"

namespace Dalvo {
class IDIContainer;
class IEventBus;
}  // namespace Dalvo

namespace Game {
class BowlingBallBase;
class BowlingBallsController;
class GameMainCameraController;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;

class PinsController;
class UfoCollectorController;
struct GameplayReleaseData;
}  // namespace Game

namespace App {

class HudReport;

// The ball type's name on the command line and in the report.
const char* BallTypeName(Game::BowlingBallType type);

// What a turn's finger waits for, when something beside the match's own turn flow says when it
// may go on (a tutorial step that asks for one move at a time). Each question is asked once a
// frame while the finger waits at that point; the defaults never hold it back.
class ThrowGuide {
public:
    struct Shape {
        Game::BowlingBallType& type;
        float& move;
        float& pull;
    };

    virtual ~ThrowGuide() = default;
    // As the finger is about to tap: the ball it taps, its slide and its pull, for what is in
    // force by then.
    virtual void Reshape(Shape /*script*/) {}
    // The finger may tap the ball to choose it.
    virtual bool MayTap() { return true; }
    // The finger may begin the sideways slide; once it has, the slide is over early when this
    // says so.
    virtual bool MaySlide() { return true; }
    virtual bool SlideOver() { return false; }
    // Before the pull: the aim is still being turned (the guide turns it).
    virtual bool Turning() { return false; }
    virtual bool MayPull() { return true; }
    // The pull is strong enough: the finger stops pulling.
    virtual bool PulledEnough() { return false; }
    // The finger may lift.
    virtual bool MayRelease() { return true; }
};

// One turn of a match played by touch, as a player's finger plays it: once the match's turn
// flow has started ball choosing for the scripted side, the finger taps the ball, slides it
// across the lane, pulls it back, holds it and lets go through the engine's input, while the
// match's own cascade runs its systems; then the ball and the pins are reported as they ended,
// and the turn is over once the match has scored it, the collector has cleared the lane and the
// next turn (or the match's end) has come.
class ScriptedThrow {
public:
    struct Script {
        Game::BowlingBallType type = Game::BowlingBallType::HEAVY;
        // Metres to slide the ball across the lane before the pull (negative: to the left).
        float move = 0.0F;
        // Screen pixels dragged back from the ball.
        float pull = 400.0F;
        // Frames the pulled ball is held before the finger lifts.
        int hold = 20;
        // The seed of the run's random draws.
        int seed = 7;
        // Report the match HUD's state at each moment of the throw.
        bool hud = false;
        // The side whose turn the finger plays.
        Game::PlayerType side = Game::PlayerType::Player;
        // Frames the finger waits once ball choosing has started, before it taps the ball.
        int waitFrames = 30;
        // The first turn a process plays in its match: the seeded draws and the physics start
        // again, and the main camera, which outlives the matches, is taken over cleared.
        bool freshStart = true;
        // What the finger waits for besides the turn flow; none: nothing.
        ThrowGuide* guide = nullptr;
    };

    struct Result {
        bool thrown = false;
        float powerFactor = 0.0F;
        float overPower = 0.0F;
        float angle = 0.0F;
        float precision = 0.0F;
        Game::ThrowLevel level = Game::ThrowLevel::Miss;
        std::vector<Game::BallStates> ballStates;
        // The main camera's stages along the lane, in order.
        std::vector<std::string> cameraStages;
        // Frames from the intro's first to the end of the collector's sweep, and the processor
        // time they took (the whole frames: engine, physics, UI and the match).
        int frames = 0;
        double cpuSeconds = 0.0;
        // Frames the intro flew, and the bowler's swing from the release to the ball leaving.
        int introFrames = 0;
        int swingFrames = 0;
        // Frames from the intro's first to the pins at rest.
        int settleFrames = 0;
        bool settled = false;
        std::vector<int> fallenPins;
        // The rack indexes the collector lifted away and stood back up; swept tells whether the
        // collector flew at all.
        bool swept = false;
        std::vector<int> liftedPins;
        std::vector<int> putBackPins;
        std::vector<int> standingGroups;
        bool split = false;
        std::string arenaScene;
        glm::vec3 ballStart{0.0F};
        // How far the slide moved the ball across the lane.
        float slid = 0.0F;
        // The HUD's state at each moment, when the script asks for it.
        std::vector<std::string> hudLines;
    };

    // The frames a turn plays at most; one that has not settled by then is reported as it lies.
    static constexpr int MaxFrames = 60 * 60;
    // Frames the finger holds a pulled ball at most for a guide that has not let it lift, and
    // those a guided tap waits for the ball to come under the finger.
    static constexpr int MaxGuidedHoldFrames = 60 * 10;

    // In the match whose context the project container holds under match.
    ScriptedThrow(Script script, Dalvo::IDIContainer& container, Dalvo::DIContext match);
    ~ScriptedThrow();
    ScriptedThrow(const ScriptedThrow&) = delete;
    ScriptedThrow& operator=(const ScriptedThrow&) = delete;

    // Finds the match's objects and records; false, with the reason in Error(), when something
    // it needs is missing.
    bool Build();
    // One frame's work, run before the frame's update: the next touch and the finish test. False
    // once the turn is over or failed.
    bool Step();
    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const Result& GetResult() const { return result_; }
    // The finger holds the pulled ball and lifts at the next step.
    bool AboutToRelease() const { return phase_ == Phase::Holding && phaseFrames_ >= script_.hold; }
    // The throw's processor time counts from the first frame the finger waited on.
    bool TimingStarted() const { return cpuStart_ >= 0.0; }
    // The report lines of a finished throw.
    std::vector<std::string> Describe() const;

private:
    enum class Phase { Waiting, Choosing, Tapping, Positioning, Sliding, Pulling, Holding, Released, Rolling, Scoring, Done };

    bool Fail(std::string why);
    bool Touch();
    void Settle();
    void Report();
    // The turn is over: the collector's work is read before the next turn clears it.
    void OnTurnOver();
    void WatchScoring();
    void Hud(std::vector<std::string> lines);

    glm::vec2 BallOnScreen() const;
    ::Engine::Ref<Game::BowlingBallBase> ScriptedBall() const;

    Script script_;
    Result result_;
    std::string error_;
    bool finished_ = false;
    Phase phase_ = Phase::Waiting;
    // The match's turn flow: the intro's landing, the points of this turn, its end.
    bool introLanded_ = false;
    bool scored_ = false;
    bool turnEnded_ = false;
    bool turnOver_ = false;
    bool scoreShown_ = false;
    int phaseFrames_ = 0;
    bool started_ = false;
    bool slideDone_ = false;
    glm::vec2 finger_{0.0F};
    float pulled_ = 0.0F;
    // The process's processor clock at the intro's start.
    double cpuStart_ = -1.0;

    Dalvo::IDIContainer& container_;
    Dalvo::DIContext match_;
    Dalvo::IEventBus* bus_ = nullptr;
    ::Engine::Ref<Game::GameMainCameraController> camera_;
    ::Engine::Ref<Game::BowlingBallsController> balls_;
    ::Engine::Ref<Game::PinsController> pins_;

    ::Engine::Ref<Game::UfoCollectorController> collector_;
    std::shared_ptr<Game::GameplayStateData> stateData_;
    std::shared_ptr<Game::GameplayTutorialData> tutorial_;
    std::shared_ptr<Game::GameplayReleaseData> release_;
    std::shared_ptr<Game::GameplayWindow> window_;
    std::unique_ptr<HudReport> hud_;
    bool releaseSeen_ = false;
    bool resultTextShown_ = false;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace App
