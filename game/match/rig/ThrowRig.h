#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/match/ThrowLevel.h"
#include "game/data/matchstate/GameplayStates.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Dalvo {
class IDIContainer;
class IEventBus;
}  // namespace Dalvo

namespace Game {

class BowlingBallBase;
class BowlingBallsController;
class GameBallTrajectoryController;
class GameMainCameraController;
class GameplayStateData;
class GameplayWindow;
class PinsController;

// One throw of one match ball played by touch in the first arena, without the match loop: the
// rig builds the match objects from their templates, registers the match records, runs the
// simulation's systems in the match loop's order with its own stand-ins for the throw phase
// (choosing, the pull's start and the release's launch), then taps, slides, pulls, holds and lets
// go of the ball through the event system, and reports how the ball and the pins ended.
// It goes away when the match loop can play a turn.
class ThrowRig {
public:
    struct Script {
        BowlingBallType type = BowlingBallType::HEAVY;
        // Metres to slide the ball across the lane before the pull (negative: to the left).
        float move = 0.0F;
        // Screen pixels dragged back from the ball.
        float pull = 400.0F;
        // Frames the pulled ball is held before the finger lifts.
        int hold = 20;
        // The seed of the run's random draws.
        int seed = 7;
    };

    struct Result {
        bool thrown = false;
        float powerFactor = 0.0F;
        float overPower = 0.0F;
        float angle = 0.0F;
        float precision = 0.0F;
        ThrowLevel level = ThrowLevel::Miss;
        std::vector<BallStates> ballStates;
        // Frames from the first touch to the pins at rest, and the processor time they took (the
        // whole frames: engine, physics, UI and the rig).
        int frames = 0;
        double cpuSeconds = 0.0;
        bool settled = false;
        std::vector<int> fallenPins;
        std::vector<int> standingGroups;
        bool split = false;
        std::string arenaScene;
        glm::vec3 ballStart{0.0F};
        // How far the slide moved the ball across the lane.
        float slid = 0.0F;
    };

    // The frames the rig plays at most; a throw that has not settled by then is reported as it
    // lies.
    static constexpr int MaxFrames = 60 * 60;

    explicit ThrowRig(Script script);
    ~ThrowRig();
    ThrowRig(const ThrowRig&) = delete;
    ThrowRig& operator=(const ThrowRig&) = delete;

    // Builds the match in the first arena from the running game's services; false, with the
    // reason in Error(), when something it needs is missing.
    bool Build();
    // One frame's work, run before the frame's update: the next touch, the match's systems, the
    // finish test. False once the throw has settled or failed.
    bool Step();
    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const Result& GetResult() const { return result_; }
    // The finger holds the pulled ball and lifts at the next step.
    bool AboutToRelease() const { return phase_ == Phase::Holding && phaseFrames_ >= script_.hold; }
    // The first touch has been made: the throw's processor time counts from it.
    bool TimingStarted() const { return cpuStart_ >= 0.0; }
    // The report lines of a finished throw.
    std::vector<std::string> Describe() const;

    static const char* TypeName(BowlingBallType type);

private:
    enum class Phase { Choosing, Tapping, Positioning, Sliding, Pulling, Holding, Released, Rolling, Done };

    bool Fail(std::string why);
    bool BuildObjects();
    void RegisterRecords();
    void BuildSystems();
    void StartChoosing();
    void OnChosen(int ballIndex);
    void OnThrowEnded(float powerFactor, float angle, float overPower);
    void Launch();
    void Report();

    glm::vec2 BallOnScreen() const;
    ::Engine::Ref<BowlingBallBase> ScriptedBall() const;

    class ChosenSystem;
    class ThrowStartedSystem;
    class ThrowEndedSystem;

    Script script_;
    Result result_;
    std::string error_;
    bool finished_ = false;
    Phase phase_ = Phase::Choosing;
    int phaseFrames_ = 0;
    int throwFrames_ = 0;
    bool launchPending_ = false;
    bool started_ = false;
    bool slideDone_ = false;
    glm::vec2 finger_{0.0F};
    float pulled_ = 0.0F;
    // The process's processor clock at the first touch.
    double cpuStart_ = -1.0;

    ::Engine::Scene* scene_ = nullptr;
    ::Engine::Ref<::Engine::GameObject> root_;
    Dalvo::IDIContainer* container_ = nullptr;
    Dalvo::IEventBus* bus_ = nullptr;
    Dalvo::DIContext context_;
    Dalvo::SystemsCascadeData systems_;
    std::shared_ptr<GameplayStateData> stateData_;
    ::Engine::Ref<GameMainCameraController> camera_;
    ::Engine::Ref<BowlingBallsController> balls_;
    ::Engine::Ref<PinsController> pins_;
    ::Engine::Ref<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayWindow> window_;
    std::vector<::Engine::Ref<::Engine::GameObject>> built_;
};

}  // namespace Game
