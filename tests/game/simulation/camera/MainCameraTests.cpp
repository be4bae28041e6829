/*
 * Instantiates the main camera rig from its scene template and checks the camera frame by frame,
 * in a match and in the menu. In a match the controller reads the target's z each frame to pick a
 * stage, and the records for thrower, mode and game state decide which pose or sideways pull
 * applies. The menu fixture takes the target away and tests page moves, the idle loop and the
 * chest view. Tests change the shared records first, then call the controller and run frames,
 * since moves, follows and shakes progress only with the player loop. A final test outside the
 * fixtures reads hit shake strengths from the configuration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/gameplay/CameraShakeConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"

namespace {

using Engine::Ref;
using Game::BallPositionStages;
using Game::GameMainCameraController;
using Game::GameModeNames;
using Game::GameplayStates;
using Game::PlayerType;

// The fixture fixes the frame time to this value, so a number of frames stands for an exact time.
constexpr double Step = 1.0 / 60.0;

// The fields of view all differ, so a wrongly chosen pose shows there as well as in the position.
// The moves take 0.3 s each, and the throw waits another 0.15 s before it starts.
Game::ArenaData Poses() {
    Game::ArenaData arena;
    arena.CamPosition = {0.0F, 0.9F, -1.2F};
    arena.CamRotation = {14.0F, 0.0F, 0.0F};
    arena.CamChosenBallFoV = 48.0F;
    arena.CamPositionOpponent = {0.0F, 1.3F, -2.2F};
    arena.CamRotationOpponent = {12.0F, 0.0F, 0.0F};
    arena.CamChosenBallFoVOpponent = 60.0F;
    arena.CamPositionAccuracy = {0.0F, 0.7F, -0.9F};
    arena.CamRotationAccuracy = {8.0F, 0.0F, 0.0F};
    arena.CamChosenBallFoVAccuracy = 44.0F;
    arena.CamChooseBallPosition = {0.0F, 1.1F, -0.1F};
    arena.CamChooseBallRotation = {38.0F, 0.0F, 0.0F};
    arena.CamChooseBallFoV = 54.0F;
    arena.CamThrowPosition = {0.0F, 1.2F, -1.8F};
    arena.CamThrowRotation = {10.0F, 0.0F, 0.0F};
    arena.CamThrowBallFoV = 50.0F;
    arena.CamChosenBallTransitionTime = 0.3F;
    arena.CamChosenBallTransitionTimeAccuracy = 0.3F;
    arena.CamStartChoosingBallTransitionTime = 0.3F;
    arena.CamThrowBallTransitionTime = 0.3F;
    arena.CamThrowBallTransitionInterval = 0.15F;
    return arena;
}

// The shipped main camera rig, in a match of the test's own with a followed object for a ball.
class MainCameraTest : public SimulationTests::TemplateTypesTest<&Game::RegisterSimulationTypes> {
protected:
    void SetUp() override {
        TemplateTypesTest::SetUp();
        // The hook has to be set before the scene is loaded and instantiated below, so that it is
        // in force while the rig is built.
        Engine::Templates::SetTypeHook(std::make_shared<Halvoran::Engine::TemplateTypeHook>(registry));
        Engine::PlayerLoop::SetFrameTime(Step);
        // Both scales are set through static functions, so a value left by an earlier test would
        // otherwise carry over into this one.
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        const auto loaded = Engine::Templates::Load("Scenes/MainScene");
        ASSERT_TRUE(loaded) << loaded.error;
        rig = Engine::Templates::Instantiate(*loaded.value, nullptr);
        controller = rig->GetComponent<GameMainCameraController>();
        ASSERT_TRUE(controller && controller->Camera);
        // The poses go into the holder before InitializeGameState is given the container that
        // leads to them.
        arenaHolder->Data = Poses();
        // The match's records from a match context of the test's own.
        auto container = Engine::GameObject::Create("Container")->AddComponent<Dalvo::ProjectDIContainer>();
        container->Register(stateData, context);
        container->Register(arenaHolder, context);
        controller->InitializeGameState(*container, context);
        // The controller shares this object with the test, so thresholds and smoothing times
        // changed later take effect on the next frame.
        controller->gameplayCameraParameters = parameters;
        // With these thresholds the ball is WAITING up to z 2, START_ROLL up to 8, MID up to 15
        // and NEAR_PINS beyond.
        parameters->CameraToBallStartZ = 2.0F;
        parameters->CameraToBallMidZ = 8.0F;
        parameters->CameraToBallPinsZ = 15.0F;
        ball = Engine::GameObject::Create("Ball");
        controller->targetBallTr = Ref<Engine::Transform>::From(&ball->GetTransform());
        stages = controller->OnBallPositionChanged.Subscribe([this](BallPositionStages stage) { raised.push_back(stage); });
        // The state in which the follow tests run; tests of positioning, choosing and shaking
        // overwrite it.
        stateData->gameplayStates = GameplayStates::BALL_ANIMATION;
        stateData->gameMode = GameModeNames::Standard;
    }

    void TearDown() override {
        // Drops the subscription before the base class tears down, while the controller it came
        // from is still there.
        stages = {};
        TemplateTypesTest::TearDown();
    }

    // Runs one frame after the move, so the controller has seen the new position when this
    // returns. Each call also advances smoothing by one frame.
    void BallAt(const glm::vec3& at) {
        ball->GetTransform().SetPosition(at);
        Engine::PlayerLoop::RunFrames(1);
    }
    // Rounds to the nearest frame, so 0.5 s is 30 frames and 0.55 s is 33, with no spare frames
    // added.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / Step + 0.5)); }
    glm::vec3 CameraPosition() const { return controller->Camera->GetTransform().Position(); }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
    }

    Ref<Engine::GameObject> rig;
    Ref<GameMainCameraController> controller;
    Ref<Engine::GameObject> ball;
    // The records are registered and the controller initialized with this same pointer, so both
    // sides name one context.
    const std::shared_ptr<int> context = std::make_shared<int>(0);
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::LoadedArenaDataHolder> arenaHolder = std::make_shared<Game::LoadedArenaDataHolder>();
    std::shared_ptr<Game::GameplayCameraParametersConfig> parameters = std::make_shared<Game::GameplayCameraParametersConfig>();
    std::vector<BallPositionStages> raised;
    Halvoran::ScopedSubscription stages;
    TestSupport::LogCapture log;
};

TEST_F(MainCameraTest, TheTemplateStandsTheCameraOnTheThrowerPoseWithAPointerRaycaster) {
    const auto& camera = controller->Camera;
    EXPECT_TRUE(camera->CompareTag(Engine::Camera::MainCameraTag));
    // The camera is a child of the rig, so sideways pulls and shakes applied to the rig carry it
    // along while poses move the camera itself.
    EXPECT_EQ(&camera->GetTransform().Parent()->GetGameObject(), rig.Get());
    ExpectNear(CameraPosition(), Poses().CamPosition, "position");
    EXPECT_FLOAT_EQ(camera->FieldOfView(), Poses().CamChosenBallFoV);
    const auto raycaster = camera->GetGameObject().GetComponent<Engine::PhysicsRaycaster>();
    ASSERT_TRUE(raycaster);
    // Tests just bit 10 of the mask; other layers may be set too.
    EXPECT_NE(raycaster->EventMask().value & (1 << 10), 0) << "the pointer picks the balls' drag boxes";
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(GameMainCameraController::Instance(), controller);
}

TEST_F(MainCameraTest, TheStageFollowsTheBallsZStrictlyBeyondEachThreshold) {
    struct Move {
        float z;
        BallPositionStages stage;
    };
    // The rows at exactly 2.0 and 8.0 keep the earlier stage. The last row moves the ball back to
    // z 5, and the stage follows it back.
    const Move steps[] = {{1.0F, BallPositionStages::WAITING},    {2.0F, BallPositionStages::WAITING},
                          {2.1F, BallPositionStages::START_ROLL}, {8.0F, BallPositionStages::START_ROLL},
                          {8.1F, BallPositionStages::MID},        {15.1F, BallPositionStages::NEAR_PINS},
                          {5.0F, BallPositionStages::START_ROLL}};
    for (const auto& step : steps) {
        BallAt({0.0F, 0.1F, step.z});
        EXPECT_EQ(controller->ballPositionStage, step.stage) << "z " << step.z;
    }
    // The event comes only when the stage changes, so seven moves raise four. WAITING is missing
    // because the ball began in it.
    const std::vector<BallPositionStages> expected = {BallPositionStages::START_ROLL, BallPositionStages::MID,
                                                      BallPositionStages::NEAR_PINS, BallPositionStages::START_ROLL};
    EXPECT_EQ(raised, expected);
}

TEST_F(MainCameraTest, EqualThresholdsGoStraightToNearPinsAndTheFinishLineGoesThereAtOnce) {
    // At z 49 the ball is beyond all three thresholds at once; the furthest stage wins and the
    // ones between are not raised.
    parameters->CameraToBallStartZ = parameters->CameraToBallMidZ = parameters->CameraToBallPinsZ = 48.0F;
    BallAt({0.0F, 0.1F, 49.0F});
    EXPECT_EQ(raised, std::vector<BallPositionStages>{BallPositionStages::NEAR_PINS});

    // The stage already stands at NEAR_PINS, and an unchanged stage raises nothing. Releasing the
    // target and setting it again makes the next event possible.
    controller->ReleaseTarget();
    controller->targetBallTr = Ref<Engine::Transform>::From(&ball->GetTransform());
    raised.clear();
    stateData->ballStates = Game::BallStates::FINISH_LINE;
    // z 3 is far short of the threshold of 48, so NEAR_PINS can come only from the finish line
    // state.
    BallAt({0.0F, 0.1F, 3.0F});
    EXPECT_EQ(raised, std::vector<BallPositionStages>{BallPositionStages::NEAR_PINS});
}

TEST_F(MainCameraTest, NearThePinsTheCameraNoLongerMovesSidewaysWithTheBall) {
    // Neither offset has an x part, so the camera's x shows directly whether it follows the ball.
    parameters->initialCameraData.cameraStartOffset = {0.0F, 0.5F, -1.5F};
    parameters->nearPinsCameraData.cameraStartOffset = {0.0F, 1.0F, 16.0F};
    // A zero smoothing time: the camera stands on its goal after one frame.
    for (const float x : {-0.3F, 0.3F}) {
        BallAt({x, 0.1F, 5.0F});
        EXPECT_NEAR(CameraPosition().x, x, 1e-3F) << "rolling at x " << x;
        // The first frame crosses the threshold of 15, and the second is already in the new stage
        // when the camera is checked. The next pass brings the ball back to z 5, where the camera
        // must follow sideways again.
        BallAt({x, 0.1F, 16.0F});
        BallAt({x, 0.1F, 16.1F});
        EXPECT_NEAR(CameraPosition().x, 0.0F, 1e-3F) << "near the pins at x " << x;
    }
}

TEST_F(MainCameraTest, HandlingTakesThePoseOfWhoThrowsAndOfTheBall) {
    struct Case {
        const char* name;
        PlayerType thrower;
        GameModeNames mode;
        bool focus;
        glm::vec3 position;
        float fov;
    };
    const Game::ArenaData arena = Poses();
    // The focus flag does not help the computer opponent, who keeps the opponent pose. In local
    // and practice modes the thrower marked Opponent still gets the player's pose.
    const Case cases[] = {
        {"player", PlayerType::Player, GameModeNames::Standard, false, arena.CamPosition, arena.CamChosenBallFoV},
        {"player, focus ball", PlayerType::Player, GameModeNames::Standard, true, arena.CamPositionAccuracy,
         arena.CamChosenBallFoVAccuracy},
        {"computer opponent", PlayerType::Opponent, GameModeNames::Standard, true, arena.CamPositionOpponent,
         arena.CamChosenBallFoVOpponent},
        {"second player at the device", PlayerType::Opponent, GameModeNames::LocalPVP, false, arena.CamPosition,
         arena.CamChosenBallFoV},
        {"practice", PlayerType::Opponent, GameModeNames::Practice, false, arena.CamPosition, arena.CamChosenBallFoV},
    };
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stateData->WhoThrowsNow = c.thrower;
        stateData->gameMode = c.mode;
        // A new counter for each case shows that the callback runs exactly once. It must run
        // within the 0.5 s below, which the 0.3 s move does; the practice case starts on the pose
        // it moves to and still calls back.
        int calls = 0;
        controller->StartBallHandling([&calls] { ++calls; }, c.focus);
        Seconds(0.5);
        EXPECT_EQ(calls, 1);
        ExpectNear(CameraPosition(), c.position, c.name);
        EXPECT_NEAR(controller->Camera->FieldOfView(), c.fov, 1e-3F);
    }
}

TEST_F(MainCameraTest, TheThrowPoseWaitsItsIntervalAndStopsTheFollowUntilAnimsReturn) {
    BallAt({0.0F, 0.1F, 9.0F});
    ASSERT_EQ(controller->ballPositionStage, BallPositionStages::MID);
    const glm::vec3 followed = CameraPosition();
    int calls = 0;
    controller->StartBallThrowing([&calls] { ++calls; });
    // The stage falls back and the follow stops at once, before the camera has begun to move.
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::WAITING);
    EXPECT_TRUE(controller->stopAllAnimations);
    // 0.1 s is still inside the interval of 0.15 s, so the camera must not have left its place.
    Seconds(0.1);
    ExpectNear(CameraPosition(), followed, "still waiting the interval");
    // By now 0.6 s have passed, more than the 0.15 s of waiting and 0.3 s of moving together.
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
    ExpectNear(CameraPosition(), Poses().CamThrowPosition, "thrown");
    // z 10 would mean MID, but the follow stays off until ReturnAnims; the same position then
    // gives MID.
    BallAt({0.0F, 0.1F, 10.0F});
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::WAITING) << "no follow before ReturnAnims";
    controller->ReturnAnims();
    BallAt({0.0F, 0.1F, 10.0F});
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::MID);
}

TEST_F(MainCameraTest, TheTieBreakerPoseCallsBackAfterItsHold) {
    int calls = 0;
    controller->PrepareForTieBreakerCamera([&calls] { ++calls; });
    // 120 frames in all, still before the callback. The 12 frames after them bring it, so the move
    // and its hold end between 2.0 s and 2.2 s.
    Seconds(0.3 + 1.7);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(MainCameraTest, ThePositionedBallPullsTheRigSidewaysOnlyForAPlayerAtTheDevice) {
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    // With no smoothing time the rig reaches its goal in the single frame that BallAt runs.
    parameters->positioningSmoothTime = 0.0F;
    struct Case {
        PlayerType thrower;
        GameModeNames mode;
        float rigX;
    };
    // Practice with an opponent thrower does not pull the rig, although ball handling takes the
    // player's pose in that mode.
    const Case cases[] = {{PlayerType::Player, GameModeNames::Standard, 0.3F},
                          {PlayerType::Opponent, GameModeNames::LocalPVP, 0.3F},
                          {PlayerType::Opponent, GameModeNames::Standard, 0.0F},
                          {PlayerType::Opponent, GameModeNames::Practice, 0.0F}};
    for (const auto& c : cases) {
        // Brings the rig back to x 0, as otherwise the 0.3 reached in one case would still stand
        // in the cases that expect no pull.
        controller->ResetParentPosition(false);
        stateData->WhoThrowsNow = c.thrower;
        stateData->gameMode = c.mode;
        BallAt({0.3F, 0.1F, 0.4F});
        EXPECT_NEAR(rig->GetTransform().Position().x, c.rigX, 1e-3F) << Game::GameModeNamesName(c.mode);
        // Only x follows the ball: its z of 0.4 leaves the rig at z 0.
        EXPECT_FLOAT_EQ(rig->GetTransform().Position().z, 0.0F);
    }
}

// The camera outlives the matches: the next one's rig starts from rest, not at the speed the
// last one's ball left it with.
TEST_F(MainCameraTest, ANewMatchFollowsItsBallFromRest) {
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    parameters->positioningSmoothTime = 0.3F;
    auto container = Engine::GameObject::Create("NextMatch")->AddComponent<Dalvo::ProjectDIContainer>();
    container->Register(stateData, context);
    container->Register(arenaHolder, context);
    // Puts the rig back, initializes it for a match and returns how far the first frame takes it
    // towards the ball at x 0.3. Both calls start at the same place with the same parameters, so a
    // difference between them could come only from speed that was kept.
    auto firstFrameFromRest = [&] {
        controller->ResetParentPosition(false);
        controller->InitializeGameState(*container, context);
        controller->gameplayCameraParameters = parameters;
        BallAt({0.3F, 0.1F, 0.4F});
        return rig->GetTransform().Position().x;
    };
    const float fromRest = firstFrameFromRest();
    // Without any movement here the comparison at the end would hold as 0 against 0 and prove
    // nothing.
    ASSERT_GT(fromRest, 0.0F);
    // Halfway across, the rig is still gaining speed when the match ends.
    Engine::PlayerLoop::RunFrames(5);
    // A kept speed would carry the rig farther in this first frame than it went from rest.
    EXPECT_FLOAT_EQ(firstFrameFromRest(), fromRest);
}

TEST_F(MainCameraTest, ASecondRigDestroysItselfAndTheFirstStaysTheInstance) {
    const auto loaded = Engine::Templates::Load("Scenes/MainScene");
    ASSERT_TRUE(loaded);
    // The first rig gets a frame before the second is made, so it is already the instance when the
    // second appears.
    Engine::PlayerLoop::RunFrames(1);
    auto second = Engine::Templates::Instantiate(*loaded.value, nullptr);
    Engine::PlayerLoop::RunFrames(1);
    // The reference turns false once its object is destroyed, which has happened after one frame.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameMainCameraController::Instance(), controller);
}

}  // namespace

namespace {

Game::CameraConfigurationData Pose(const glm::vec3& position, const glm::vec3& rotation, float fov) {
    Game::CameraConfigurationData pose;
    pose.Position = position;
    pose.Rotation = rotation;
    pose.FoV = fov;
    return pose;
}

Game::AnimatedCameraConfigurationData IdlePoint(const glm::vec3& position, float seconds) {
    Game::AnimatedCameraConfigurationData point;
    point.Position = position;
    point.FoV = 50.0F;
    // The time belongs to the move that leaves this point for the next one, not to the move that
    // arrives here.
    point.AnimationTime = seconds;
    return point;
}

// The angle in degrees between two orientations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product slightly above 1, where acos gives NaN, so it is capped. The dot
    // product is the cosine of half the angle: for 90 degrees it is about 0.707, acos gives 45,
    // and doubling gives 90.
    return glm::degrees(2.0F * std::acos(std::min(1.0F, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// The same rig in the menu: no followed ball, linear menu easing so that poses can be worked out.
class MenuCameraTest : public MainCameraTest {
protected:
    void SetUp() override {
        MainCameraTest::SetUp();
        // Without a target the follow does not compete with the menu moves for the camera.
        controller->targetBallTr = {};
        // Two keys, at (0, 0) and (1, 1), with slope 1 on both sides give a straight line, so 0.3
        // of the time is 0.3 of the way.
        const Engine::AnimationCurve linear{{{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}}};
        controller->inventoryAnimationCurve = linear;
        controller->idleAnimationCurve = linear;
    }
    glm::quat CameraRotation() const { return controller->Camera->GetTransform().Rotation(); }
};

TEST_F(MenuCameraTest, AMoveTurnsTheShortWayRoundThroughNorth) {
    // A false in the last place puts the camera on the pose at once; a float there is the length
    // of the move in seconds.
    controller->SetCameraData(glm::vec3(0.0F), Pose({0.0F, 1.0F, 0.0F}, {0.0F, 350.0F, 0.0F}, 50.0F), false);
    controller->SetCameraData(glm::vec3(0.0F), Pose({0.0F, 1.0F, 0.0F}, {0.0F, 10.0F, 0.0F}, 50.0F), 1.0F);
    Seconds(0.5);
    // Halfway from 350 to 10 the short way is 0; component by component it would be 180.
    EXPECT_LT(AngleBetween(CameraRotation(), Engine::EulerRotation({0.0F, 0.0F, 0.0F})), 1.0F);
    // Together with the first half this makes 1.1 s, past the end of the 1 s move.
    Seconds(0.6);
    EXPECT_FALSE(controller->isTransitionStarted);
    EXPECT_LT(AngleBetween(CameraRotation(), Engine::EulerRotation({0.0F, 10.0F, 0.0F})), 0.01F);
}

TEST_F(MenuCameraTest, AMoveSentBackWithTheSameTimeResumesFromWhereItStands) {
    // A base other than zero shows that pose positions are added to it.
    const glm::vec3 base(1.0F, 0.0F, 0.0F);
    const auto a = Pose({0.0F, 1.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, 40.0F);
    const auto b = Pose({0.0F, 1.0F, 6.0F}, {0.0F, 0.0F, 0.0F}, 60.0F);
    controller->SetCameraData(base, a, false);
    ExpectNear(CameraPosition(), base + a.Position, "at once");
    controller->SetCameraData(base, b, 1.0F);
    Seconds(0.3);
    const glm::vec3 turned = CameraPosition();
    // Linear easing covers 6 units in 1 s, so 0.3 s gives 1.8. The tolerance allows for one frame,
    // which is 0.1.
    EXPECT_NEAR(turned.z, 1.8F, 0.15F);
    controller->SetCameraData(base, a, 1.0F);
    Engine::PlayerLoop::RunFrames(1);
    // One frame back towards a, not a jump to either end.
    EXPECT_NEAR(CameraPosition().z, turned.z - 6.0F * static_cast<float>(Step), 1e-3F);
    Seconds(0.3);
    EXPECT_FALSE(controller->isTransitionStarted);
    ExpectNear(CameraPosition(), base + a.Position, "back at a");
    EXPECT_FLOAT_EQ(controller->Camera->FieldOfView(), 40.0F);
}

TEST_F(MenuCameraTest, TheIdleLoopStepsThroughItsPointsOnUnscaledTimeAndWraps) {
    // The first point's 1 s is spent going to z 2, and the second point's 0.5 s coming back to z
    // 0, so one round takes 1.5 s.
    controller->StartIdleAnimation(glm::vec3(0.0F), {IdlePoint({0.0F, 1.0F, 0.0F}, 1.0F), IdlePoint({0.0F, 1.0F, 2.0F}, 0.5F)});
    ExpectNear(CameraPosition(), {0.0F, 1.0F, 0.0F}, "placed on the first point");
    // Stops scaled time entirely, so progress from here on can come only from unscaled time.
    Engine::Time::SetTimeScale(0.0F);
    Seconds(0.5);
    EXPECT_NEAR(CameraPosition().z, 1.0F, 0.05F) << "halfway while game time is paused";
    // 1.05 s since the start, just past the first point's 1 s.
    Seconds(0.55);
    EXPECT_EQ(controller->currentIdleStepId, 1);
    // 1.55 s since the start, just past the full round.
    Seconds(0.5);
    EXPECT_EQ(controller->currentIdleStepId, 0) << "after the last point the loop starts again";
    Engine::Time::SetTimeScale(1.0F);

    // An empty list leaves the loop as it was; a single point holds still.
    controller->StopIdleAnimation();
    controller->StartIdleAnimation(glm::vec3(0.0F), {});
    EXPECT_FALSE(controller->isIdleAnimation);
    // With one point the next point is the same one. 1.2 s covers more than two of its 0.5 s
    // periods, so a wrap that moved the camera would show.
    controller->StartIdleAnimation(glm::vec3(0.0F), {IdlePoint({0.5F, 1.0F, 0.5F}, 0.5F)});
    Seconds(1.2);
    ExpectNear(CameraPosition(), {0.5F, 1.0F, 0.5F}, "one point");
}

TEST_F(MenuCameraTest, APageOpenedOnTheWayBackToTheIdleLoopKeepsTheLoopOff) {
    controller->StartIdleAnimation(glm::vec3(0.0F), {IdlePoint({0.0F, 1.0F, 0.0F}, 2.0F), IdlePoint({0.0F, 1.0F, 2.0F}, 2.0F)});
    const auto shop = Pose({1.0F, 1.2F, -1.0F}, {6.0F, -20.0F, 0.0F}, 45.0F);
    const auto clubs = Pose({-1.0F, 1.6F, -1.8F}, {10.0F, 25.0F, 0.0F}, 50.0F);
    // The poses are passed by address; both live until the end of the test, longer than the moves
    // that use them.
    controller->SetTransitionCamera(&shop);
    EXPECT_FALSE(controller->isIdleAnimation);
    Seconds(0.6);
    ExpectNear(CameraPosition(), shop.Position, "on the shop's pose");

    // Back to the lobby: the move to the first idle point ends in the loop...
    controller->StopInventoryCamera();
    Seconds(0.6);
    EXPECT_TRUE(controller->isIdleAnimation);

    // ...unless a page opens on the way there.
    controller->SetTransitionCamera(&shop);
    Seconds(0.6);
    controller->StopInventoryCamera();
    // 0.2 s leaves the way back unfinished, so the next page opens while the return to the loop is
    // still pending.
    Seconds(0.2);
    controller->SetTransitionCamera(&clubs);
    Seconds(1.0);
    EXPECT_FALSE(controller->isIdleAnimation);
    // The pending return ends by starting the loop. If that callback survived the new page, the
    // loop would start when the move to the clubs' pose ended.
    EXPECT_FALSE(controller->endTransitionCallback);
    ExpectNear(CameraPosition(), clubs.Position, "on the clubs' pose");
    EXPECT_FLOAT_EQ(controller->Camera->FieldOfView(), clubs.FoV);

    // A page without a pose leaves the camera where it is.
    controller->SetTransitionCamera(nullptr);
    Seconds(0.6);
    ExpectNear(CameraPosition(), clubs.Position, "no pose");
}

TEST_F(MenuCameraTest, TheChestViewShowsTheChestLayerUntilItEndsAndThenTheLastStoredMask) {
    Game::PhysicsLayers::Apply();
    // The layer is an index and the culling mask holds one bit per layer, so the index is shifted
    // into its bit.
    const std::int32_t chest = 1 << Game::PhysicsLayers::Chest;
    auto holder = Engine::GameObject::Create("ChestCameraHolder");
    holder->GetTransform().SetPosition({0.0F, 20.5F, -3.0F});
    holder->GetTransform().SetRotation(Engine::EulerRotation({15.0F, 0.0F, 0.0F}));
    controller->Enable();
    // Read before the chest view sets its own planes of 0.1 and 50, to check that ending the view
    // brings these values back.
    const float near = controller->Camera->NearClipPlane();
    const float far = controller->Camera->FarClipPlane();
    // The loop runs when the first case begins, so that case proves the chest view switches it
    // off.
    controller->StartIdleAnimation(glm::vec3(0.0F), {IdlePoint({0.0F, 1.0F, 0.0F}, 2.0F)});

    struct Case {
        const char* name;
        bool coverWithWindow;
        std::int32_t maskAfter;
    };
    // A mask of -1 has every bit set and shows all layers, while 0 shows none. The covered case
    // comes last because it leaves the mask at 0.
    const Case cases[] = {{"no full-screen window", false, -1}, {"under a full-screen window", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetChestOpenCameraPosition(holder->GetTransform());
        EXPECT_FALSE(controller->isIdleAnimation);
        EXPECT_TRUE(controller->isChestCamera);
        EXPECT_EQ(controller->Camera->CullingMask().value, chest);
        EXPECT_FLOAT_EQ(controller->Camera->NearClipPlane(), 0.1F);
        EXPECT_FLOAT_EQ(controller->Camera->FarClipPlane(), 50.0F);
        EXPECT_FLOAT_EQ(controller->Camera->FieldOfView(), 60.0F);
        ExpectNear(CameraPosition(), {0.0F, 20.5F, -3.0F}, "the holder's pose");
        if (c.coverWithWindow) {
            // During the chest view this does not change the mask in use. The request is
            // remembered and takes effect when the view ends, which is why this case expects 0
            // afterwards.
            controller->SetCullingMaskToNothing();
            EXPECT_EQ(controller->Camera->CullingMask().value, chest) << "the chest stays visible under the window";
        }
        Seconds(0.5);
        ExpectNear(CameraPosition(), {0.0F, 20.5F, -3.0F}, "the idle loop stays off");

        controller->StopChestOpenCamera();
        EXPECT_FALSE(controller->isChestCamera);
        EXPECT_EQ(controller->Camera->CullingMask().value, c.maskAfter);
        EXPECT_FLOAT_EQ(controller->Camera->NearClipPlane(), near);
        EXPECT_FLOAT_EQ(controller->Camera->FarClipPlane(), far);
    }
    // Outside the chest view both setters change the camera's mask at once.
    controller->SetCullingMaskToEverything();
    EXPECT_EQ(controller->Camera->CullingMask().value, -1);
    controller->SetCullingMaskToNothing();
    EXPECT_EQ(controller->Camera->CullingMask().value, 0);
}

TEST_F(MainCameraTest, TheGaugeWobblesTheCameraOnlyOnceTheBallIsPositioned) {
    const glm::quat before = controller->Camera->GetTransform().LocalRotation();
    stateData->gameplayStates = GameplayStates::BALL_CHOOSING;
    // The first argument is a field of view and the second a rotation in degrees. While the ball
    // is being chosen the call must leave the rotation alone.
    controller->UpdateShake(30.0F, {0.0F, 5.0F, 0.0F});
    EXPECT_LT(AngleBetween(controller->Camera->GetTransform().LocalRotation(), before), 1e-3F);
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    controller->UpdateShake(30.0F, {0.0F, 5.0F, 0.0F});
    // The given rotation replaces the camera's local rotation; it is not added to the pose it had.
    EXPECT_LT(AngleBetween(controller->Camera->GetTransform().LocalRotation(), Engine::EulerRotation({0.0F, 5.0F, 0.0F})),
              1e-3F);
    EXPECT_FLOAT_EQ(controller->Camera->FieldOfView(), 30.0F);
}

TEST_F(MainCameraTest, AShakeReplacingAShakeStartsFromRestAndLeavesTheRigThere) {
    stateData->gameplayStates = GameplayStates::TURN_ENDED;
    // A resting place away from the origin tells a return to rest apart from a reset to zero.
    const glm::vec3 rest(0.2F, 0.0F, 0.0F);
    rig->GetTransform().SetPosition(rest);
    // The first argument is the length in seconds, the second the strength. The first shake is
    // long and strong, so it is still well under way when the second replaces it.
    controller->ShakeParent(1.0F, 0.3F);
    Seconds(0.25);
    ASSERT_GT(glm::length(rig->GetTransform().Position() - rest), 1e-3F) << "the first shake moves the rig";

    // Starts while the rig is off its resting place. Taking that displaced spot as the centre
    // would leave the rig there afterwards.
    controller->ShakeParent(0.5F, 0.02F);
    EXPECT_EQ(Engine::Tweening::ActiveCount(), 1) << "one shake at a time";
    float farthest = 0.0F;
    // 40 frames are about 0.67 s, which covers the whole 0.5 s shake and the return to rest.
    for (int frame = 0; frame < 40; ++frame) {
        Engine::PlayerLoop::RunFrames(1);
        farthest = std::max(farthest, glm::length(rig->GetTransform().Position() - rest));
    }
    // The second shake swings about the rig's own spot, within its own strength on each axis.
    EXPECT_LE(farthest, 0.02F * std::sqrt(3.0F) + 1e-4F);
    ExpectNear(rig->GetTransform().Position(), rest, "back at rest");
    // The handle is empty once the shake has ended by itself.
    EXPECT_FALSE(controller->shakeSeq);

    controller->ShakeParent(1.0F, 0.3F);
    Seconds(0.25);
    // Stopping in mid-shake puts the rig back at once; no frame runs before the check.
    controller->StopShaking();
    ExpectNear(rig->GetTransform().Position(), rest, "stopped");
}

TEST_F(MainCameraTest, TheRunsSeedFixesTheShakesPath) {
    stateData->gameplayStates = GameplayStates::TURN_ENDED;
    // Seeds the generator just before the shake and records the rig for 20 frames. The 0.3 s shake
    // takes 18, so it has ended before the next call and each path starts from rest.
    auto path = [this](std::uint32_t seed) {
        Engine::Random::InitState(seed);
        controller->ShakeParent(0.3F, 0.1F);
        std::vector<glm::vec3> positions;
        for (int frame = 0; frame < 20; ++frame) {
            Engine::PlayerLoop::RunFrames(1);
            positions.push_back(rig->GetTransform().Position());
        }
        return positions;
    };
    const auto first = path(7);
    // The positions are compared exactly, without a tolerance: an equal seed must repeat every
    // frame, and another seed must change at least one.
    EXPECT_EQ(path(7), first);
    EXPECT_NE(path(8), first);
}

// The shipped hit shakes of the heavy ball begin above 9, 6 and 0 m/s; a speed on an edge takes
// the entry below it.
TEST(CameraShakeShippedTest, HeavyHitShakesChangeJustAboveTheirEdges) {
    // The types have to be registered before the configuration node is read.
    SimulationTests::RegisterSceneTypes();
    const auto config = Game::ReadConfigNode<Game::CameraShakeConfig>(GameTests::ShippedConfig());
    ASSERT_NE(config, nullptr);
    struct Case {
        float speed;
        std::optional<float> strength;
    };
    // 9.5 lies above the edge at 9 and gets 0.12, while 9.0 itself still gets the 0.08 of the
    // entry that begins above 6. Speed 0 is not above the lowest edge, so there is no shake.
    const Case cases[] = {{9.5F, 0.12F}, {9.0F, 0.08F}, {6.5F, 0.08F}, {6.0F, 0.04F}, {0.5F, 0.04F}, {0.0F, std::nullopt}};
    for (const auto& c : cases) {
        const auto shake = config->GetBallHitShakeData(Game::BowlingBallType::HEAVY, c.speed);
        // Stops on a mismatch, so when a shake is present the expected strength is present too and
        // can be read below.
        ASSERT_EQ(shake.has_value(), c.strength.has_value()) << c.speed << " m/s";
        if (shake) {
            EXPECT_FLOAT_EQ(shake->strength, *c.strength) << c.speed << " m/s";
        }
    }
}

}  // namespace
