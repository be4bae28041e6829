/*
 * Flies the intro camera through short hand-made routes and checks when the balls are set up, when
 * the pins glow, and when and where the camera lands. The fixture instantiates the controllers
 * from templates, registers them in a container and initializes them, then replaces the timings
 * with round numbers. Flight tests set their points, start the flight with a callback that raises
 * a flag, and let Run advance the frames and note the second of each event. Expected times are
 * sums of the initial wait and the legs, compared within two and a half frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/GameTestSupport.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"

namespace IntroCameraTests {
namespace {

using Engine::Ref;
using Game::CameraAnimStruct;
using Game::GameIntroCameraController;

// Both the frame time and the fixed time step are set to this, so a frame count times Step is the
// elapsed time in seconds.
constexpr double Step = 1.0 / 60.0;

// The seconds are the time taken to reach this point from the one before, so the tests give the
// first point 0. The rotation is the same for all points; the flights differ in position, time and
// field of view.
CameraAnimStruct Point(const glm::vec3& position, float seconds, float fov) {
    CameraAnimStruct point;
    point.targetPos = position;
    point.targetRot = {20.0F, 180.0F, 0.0F};
    point.animationTime = seconds;
    point.foV = fov;
    point.ease = 1;  // linear
    return point;
}

// The shipped intro camera, main camera, balls controller with its three balls and a rack of
// three glowing pins, all found in a match context of the test's own, with the shipped intro
// settings under the test's own timings.
class IntroCameraTest : public ::testing::Test {
protected:
    // The order matters: the engine is started before templates are loaded, the container is
    // filled before the controllers are initialized from it, and the timings are changed last,
    // once animationParameters is known to be set.
    void SetUp() override {
        SimulationTests::StartSceneEngine();
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        Game::PhysicsLayers::Apply();

        intro = Instantiate("GameIntroCamera")->GetComponent<GameIntroCameraController>();
        main = Instantiate("Scenes/MainScene")->GetComponent<Game::GameMainCameraController>();
        ASSERT_TRUE(intro && main);
        // This pose and the field of view of 48 are the landing target of the flights and the
        // starting view of the closing shot.
        main->Camera->GetTransform().SetPosition({0.0F, 0.9F, -1.2F});
        main->Camera->SetFieldOfView(48.0F);

        balls = Instantiate("Controllers/BowlingBallsController")->GetComponent<Game::BowlingBallsController>();
        ASSERT_TRUE(balls);
        Game::BowlingBallsController::BallList list;
        for (const char* kind : {"Heavy", "Accurate", "Fast"}) {
            // For \"Heavy\" the path becomes Bundles/Balls/TypeBase/DefaultHeavy_Ball_Controller.
            auto ball = Instantiate(std::string("Bundles/Balls/TypeBase/Default") + kind + "_Ball_Controller",
                                    balls->bowlingBallParent.Get());
            list.push_back(ball->GetComponent<Game::BowlingBallBase>());
            // Stats as the match set-up gives both owners; a body of no mass is refused.
            list.back()->playerBallParameters.ballMass = 6.0F;
            list.back()->opponentBallParameters.ballMass = 6.0F;
        }
        balls->Fill(list);

        rack = Instantiate("Game/BowlingPinsController")->GetComponent<Game::PinsController>();
        Game::PinsController::PinList pins;
        std::vector<Game::PinsInfo> layout;
        for (int i = 0; i < 3; ++i) {
            auto pin = Instantiate("Bundles/Pins/DefaultPin")->GetComponent<Game::PinBase>();
            auto glow = pin->GetGameObject().AddComponent<Engine::ParticleSystem>();
            // A duration of 0.05 s is only three frames, tiny beside a flight of several seconds.
            glow->SetDuration(0.05F);
            glow->SetStartLifetime(0.05F);
            pin->glowEffect = glow;
            pins.push_back(pin);
            Game::PinsInfo info;
            info.groupID = i;
            // The three pins stand in a row at x = -0.3, 0 and 0.3.
            info.position = {-0.3F + 0.3F * static_cast<float>(i), 0.0F, 18.0F};
            layout.push_back(info);
        }
        rack->FeedPins(pins);
        rack->PositionPins(layout);

        configs = std::make_shared<Game::GameplayConfigsProviderService>(
            Game::GameplayConfigsProviderService::Environment{GameTests::ShippedConfig()});
        configs->Initialize();
        // BallsSetUp depends on this choice: it waits for the opponent's models to show and the
        // player's to be hidden.
        stateData->WhoThrowsFirst = Game::PlayerType::Opponent;
        // Everything is registered under the same context that is later passed to Initialize, so
        // that the controllers can find it there.
        container.Register(Shared(main), context());
        container.Register(Shared(balls), context());
        container.Register(Shared(rack), context());
        container.Register(stateData, context());
        container.Register(arenaHolder, context());
        container.Register(std::make_shared<Game::GameplayBallData>(), context());
        container.Register(std::make_shared<Game::GameplayRoundRulesConfigData>(), context());
        container.Register(configs, context());
        auto parameters = std::make_shared<Game::GameplayParametersConfig>();
        parameters->AutoPickup = false;
        balls->SetEnvironment({.gameplayParameters = parameters,
                               .ballsConfig = configs->BallsConfig(),
                               .tutorialProgressionService = nullptr});
        balls->Initialize(container, context());
        intro->Initialize(container, context());
        ASSERT_NE(intro->animationParameters, nullptr);

        // The match starts with its balls hidden and nobody's.
        balls->SetAllBallsActive(false);
        // Taken by reference, so the changes reach the parameters the controller itself holds. The
        // tests rely on the wait of 1 s and the landing of 1 s in all their sums.
        auto& timings = *intro->animationParameters;
        timings.initialWait = 1.0F;
        timings.finalAnimationTime = 1.0F;
        timings.finalEase = 1;
        timings.pinGlowTimeLong = 1.5F;
        Engine::PlayerLoop::RunFrames(1);
    }

    // The type hook and the player loop are static state shared by all tests in the process, so
    // they are put back here. The services are deinitialized only if they were initialized.
    void TearDown() override {
        container.ClearContext(context());
        if (configs->IsInitialized()) configs->Deinitialize();
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }

    // A failed load is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the result is then an empty Ref.
    static Ref<Engine::GameObject> Instantiate(const std::string& path, Engine::Transform* parent = nullptr) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value, parent) : Ref<Engine::GameObject>{};
    }
    // Makes a typed pointer that shares the component's existing ownership count, as the container
    // takes shared pointers while the tests hold Refs.
    template <typename T>
    static std::shared_ptr<T> Shared(const Ref<T>& component) {
        return std::shared_ptr<T>(component->shared_from_this(), component.Get());
    }
    // The address of matchKey identifies the match, not its value, so each fixture object has a
    // context of its own.
    Dalvo::DIContext context() const { return Dalvo::DIContext(&matchKey); }

    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / Step + 0.5)); }
    // True only when all balls pass at once, so one late ball delays the recorded time. An empty
    // list would also pass, which is why the fixture must fill it first.
    bool BallsSetUp() const {
        return std::ranges::all_of(balls->bowlingBalls, [](const Ref<Game::BowlingBallBase>& ball) {
            return ball->GetGameObject().ActiveSelf() && ball->opponentModel->ActiveSelf() && !ball->playerModel->ActiveSelf();
        });
    }
    // The root is what travels; the camera that supplies the field of view is its child.
    glm::vec3 RigPosition() const { return intro->animationCameraRootTransform->Position(); }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
    // Runs the flight frame by frame; the seconds after the start at which each thing happened.
    struct Timeline {
        // A value of -1 means the event has not happened. Real times start at one Step, so a test
        // for below zero is enough to catch the first occurrence.
        double setUp = -1.0;
        double landed = -1.0;
        std::vector<int> glowStarts = std::vector<int>(3, 0);
        double firstGlow = -1.0;
    };
    // The flag is taken by reference because the flight's callback sets it while the loop runs; a
    // copy would stay false and landed would never be filled in.
    Timeline Run(double seconds, const bool& ended) {
        Timeline timeline;
        std::vector<bool> glowing(3, false);
        // Adding 0.5 rounds to the nearest frame, since the division may come out just under a
        // whole number: 5.5 s must give 330 frames, not 329.
        for (int frame = 1; frame <= static_cast<int>(seconds / Step + 0.5); ++frame) {
            Engine::PlayerLoop::RunFrames(1);
            const double at = frame * Step;
            if (timeline.setUp < 0.0 && BallsSetUp()) timeline.setUp = at;
            if (timeline.landed < 0.0 && ended) timeline.landed = at;
            for (int i = 0; i < 3; ++i) {
                const bool now = rack->GetPin(i)->glowEffect->IsPlaying();
                // Only the change from not playing to playing counts, so a glow that lasts several
                // frames adds one start and a second glow would add another.
                if (now && !glowing[static_cast<std::size_t>(i)]) {
                    ++timeline.glowStarts[static_cast<std::size_t>(i)];
                    if (timeline.firstGlow < 0.0) timeline.firstGlow = at;
                }
                glowing[static_cast<std::size_t>(i)] = now;
            }
        }
        return timeline;
    }

    // Declared before the container so that it is destroyed after it; contexts made from its
    // address stay valid for the container's whole life.
    int matchKey = 0;
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<Game::GameplayConfigsProviderService> configs;
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::LoadedArenaDataHolder> arenaHolder = std::make_shared<Game::LoadedArenaDataHolder>();
    Ref<GameIntroCameraController> intro;
    Ref<Game::GameMainCameraController> main;
    Ref<Game::BowlingBallsController> balls;
    Ref<Game::PinsController> rack;
    // As a member it is built before SetUp runs, so it already exists while the templates are
    // loaded.
    TestSupport::LogCapture log;
};

TEST_F(IntroCameraTest, TheFlightSetsTheBallsUpAtItsThirdPointAndLandsOnTheMainCamera) {
    intro->animationParameters->animParams = {Point({0.0F, 4.0F, 20.0F}, 0.0F, 55.0F), Point({2.0F, 3.0F, 14.0F}, 1.0F, 50.0F),
                                              Point({1.0F, 2.0F, 8.0F}, 1.0F, 50.0F), Point({0.5F, 1.8F, 2.0F}, 1.0F, 52.0F)};
    bool ended = false;
    intro->StartArenaIntroAnimation([&ended] { ended = true; }, false);
    // No frame has run yet, so the start call itself must have placed the camera.
    ExpectNear(RigPosition(), {0.0F, 4.0F, 20.0F}, 1e-5F, "placed on the first point at once");
    EXPECT_FLOAT_EQ(intro->animationCamera->FieldOfView(), 55.0F);

    // The flight should end at 5 s, which leaves half a second for a late landing to show up as a
    // wrong time and not as a missing one.
    const Timeline timeline = Run(5.5, ended);
    // Wait 1 s, then 1 s to each of the next two points.
    EXPECT_NEAR(timeline.setUp, 3.0, 2.5 * Step);
    // Then the fourth point and the landing, 1 s each.
    EXPECT_NEAR(timeline.landed, 5.0, 2.5 * Step);
    ExpectNear(RigPosition(), main->Camera->GetTransform().Position(), 1e-4F, "on the main camera's position");
    // The angle between two unit quaternions is twice the arc cosine of their dot product. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 because
    // rounding could push the product above it and make acos return NaN.
    const float turn = glm::degrees(2.0F * std::acos(std::min(
        1.0F, std::abs(glm::dot(intro->animationCameraRootTransform->Rotation(), main->Camera->GetTransform().Rotation())))));
    EXPECT_LT(turn, 0.05F);
    EXPECT_FLOAT_EQ(intro->animationCamera->FieldOfView(), 48.0F);
    EXPECT_EQ(timeline.firstGlow, -1.0) << "the short flight does not glow the pins";
}

// Balls are normally set up at the third point, so these shorter routes must do it at their last
// stop: after 1 s of waiting plus one leg of 1 s, or right after the wait when there are no
// points. The landing follows 1 s later in both cases.
TEST_F(IntroCameraTest, AFlightOfTwoPointsStillSetsTheBallsUpBeforeItLands) {
    struct Case {
        const char* name;
        std::vector<CameraAnimStruct> points;
        double setUpAt;
    };
    const Case cases[] = {
        {"two points", {Point({0.0F, 4.0F, 20.0F}, 0.0F, 55.0F), Point({1.0F, 2.0F, 8.0F}, 1.0F, 50.0F)}, 2.0},
        {"no point", {}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and the flight before has left the balls shown. Hiding them
        // again keeps the next case from finding them set up on its first frame.
        balls->SetAllBallsActive(false);
        balls->ResetBallOwner(0);
        intro->animationParameters->animParams = c.points;
        bool ended = false;
        intro->StartArenaIntroAnimation([&ended] { ended = true; }, false);
        const Timeline timeline = Run(c.setUpAt + 1.5, ended);
        EXPECT_NEAR(timeline.setUp, c.setUpAt, 2.5 * Step);
        EXPECT_NEAR(timeline.landed, c.setUpAt + 1.0, 2.5 * Step);
    }
}

// The glow is due at pinGlowTimeLong, 1.5 s, halfway along the leg to the second point. The balls
// are set up at 1 + 1 + 1 = 3 s, and the landing ends at 4 s.
TEST_F(IntroCameraTest, TheLongFlightGlowsEveryPinOnceAtItsMoment) {
    intro->animationParameters->longAnimParams = {Point({0.0F, 6.0F, 26.0F}, 0.0F, 60.0F),
                                                  Point({-3.0F, 4.0F, 20.0F}, 1.0F, 55.0F),
                                                  Point({-2.0F, 2.5F, 12.0F}, 1.0F, 50.0F)};
    bool ended = false;
    intro->StartLongArenaIntroAnimation([&ended] { ended = true; });
    const Timeline timeline = Run(4.5, ended);
    EXPECT_NEAR(timeline.firstGlow, 1.5, 2.5 * Step);
    // One entry per pin, so a pin that never glowed or glowed twice is caught even if the total
    // were right.
    EXPECT_EQ(timeline.glowStarts, std::vector<int>(3, 1));
    EXPECT_NEAR(timeline.setUp, 3.0, 2.5 * Step);
    EXPECT_NEAR(timeline.landed, 4.0, 2.5 * Step);
}

// The trigger time counts from the start call, not from the end of the wait. In the first case the
// move runs from 1 to 2 s and the call comes at 1 s; in the second it runs from 0.5 to 1.5 s and
// the call comes at 2 s.
TEST_F(IntroCameraTest, TheClosingShotCallsBackAtItsTriggerWhetherOrNotTheMoveHasEnded) {
    auto& timings = *intro->animationParameters;
    timings.charAnimTargetPos = {0.0F, 1.5F, -2.8F};
    timings.charAnimTargetRot = {8.0F, 0.0F, 0.0F};
    timings.charAnimFov = 40.0F;
    timings.charAnimEase = 1;
    struct Case {
        const char* name;
        float wait;
        float move;
        float trigger;
    };
    // The defaults call back as the move begins; a later trigger waits past the move's end.
    const Case cases[] = {{"defaults", 1.0F, 1.0F, 1.0F}, {"after the move", 0.5F, 1.0F, 2.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the camera shown, so it is hidden here to prove that the start
        // call shows it.
        intro->SetState(false);
        timings.charAnimWait = c.wait;
        timings.charAnimTime = c.move;
        timings.charAnimTriggerTime = c.trigger;
        double calledAt = -1.0;
        int calls = 0;
        intro->StartFinalCharacterAnimation([&calls] { ++calls; });
        EXPECT_TRUE(intro->animationCameraTransform->GetGameObject().ActiveSelf());
        ExpectNear(RigPosition(), main->Camera->GetTransform().Position(), 1e-5F, "starts on the main camera");
        EXPECT_FLOAT_EQ(intro->animationCamera->FieldOfView(), 48.0F);
        // At 60 frames a second this is about 3.3 s, past the later trigger at 2 s, so a repeated
        // call would have time to be counted.
        for (int frame = 1; frame <= 200; ++frame) {
            Engine::PlayerLoop::RunFrames(1);
            if (calls > 0 && calledAt < 0.0) calledAt = frame * Step;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(calledAt, c.trigger, 2.5 * Step);
        ExpectNear(RigPosition(), timings.charAnimTargetPos, 1e-4F, "on the shot");
        EXPECT_FLOAT_EQ(intro->animationCamera->FieldOfView(), 40.0F);
        EXPECT_TRUE(intro->animationCameraTransform->GetGameObject().ActiveSelf()) << "stays shown";
    }
}

TEST_F(IntroCameraTest, TheTemplateStartsHiddenAndShowsAndClipsOnRequest) {
    const auto& object = intro->animationCameraTransform->GetGameObject();
    // Has to be checked before SetState, while the object is still as the template made it.
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(&intro->animationCamera->GetTransform().Parent()->GetGameObject(),
              &intro->animationCameraRootTransform->GetGameObject());
    intro->SetState(true);
    EXPECT_TRUE(object.ActiveSelf());
    intro->SetClipping(320.0F);
    EXPECT_FLOAT_EQ(intro->animationCamera->FarClipPlane(), 320.0F);
    // The messages printed on failure are the whole log, not just the errors, so the lines around
    // an error can be read too.
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace IntroCameraTests
