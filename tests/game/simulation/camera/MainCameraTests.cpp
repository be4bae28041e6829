#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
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

constexpr double Step = 1.0 / 60.0;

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
        Engine::Templates::SetTypeHook(std::make_shared<Halvoran::Engine::TemplateTypeHook>(registry));
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        const auto loaded = Engine::Templates::Load("Game/MainCamera");
        ASSERT_TRUE(loaded) << loaded.error;
        rig = Engine::Templates::Instantiate(*loaded.value, nullptr);
        controller = rig->GetComponent<GameMainCameraController>();
        ASSERT_TRUE(controller && controller->Camera);
        arenaHolder->Data = Poses();
        // The match's records from a match context of the test's own.
        auto container = Engine::GameObject::Create("Container")->AddComponent<Dalvo::ProjectDIContainer>();
        container->Register(stateData, context);
        container->Register(arenaHolder, context);
        controller->InitializeGameState(*container, context);
        controller->gameplayCameraParameters = parameters;
        parameters->CameraToBallStartZ = 2.0F;
        parameters->CameraToBallMidZ = 8.0F;
        parameters->CameraToBallPinsZ = 15.0F;
        ball = Engine::GameObject::Create("Ball");
        controller->targetBallTr = Ref<Engine::Transform>::From(&ball->GetTransform());
        stages = controller->OnBallPositionChanged.Subscribe([this](BallPositionStages stage) { raised.push_back(stage); });
        stateData->gameplayStates = GameplayStates::BALL_ANIMATION;
        stateData->gameMode = GameModeNames::Standard;
    }

    void TearDown() override {
        stages = {};
        TemplateTypesTest::TearDown();
    }

    void BallAt(const glm::vec3& at) {
        ball->GetTransform().SetPosition(at);
        Engine::PlayerLoop::RunFrames(1);
    }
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
    EXPECT_EQ(&camera->GetTransform().Parent()->GetGameObject(), rig.Get());
    ExpectNear(CameraPosition(), Poses().CamPosition, "position");
    EXPECT_FLOAT_EQ(camera->FieldOfView(), Poses().CamChosenBallFoV);
    const auto raycaster = camera->GetGameObject().GetComponent<Engine::PhysicsRaycaster>();
    ASSERT_TRUE(raycaster);
    EXPECT_NE(raycaster->EventMask().value & (1 << 10), 0) << "the pointer picks the balls' drag boxes";
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(GameMainCameraController::Instance(), controller);
}

TEST_F(MainCameraTest, TheStageFollowsTheBallsZStrictlyBeyondEachThreshold) {
    struct Move {
        float z;
        BallPositionStages stage;
    };
    const Move steps[] = {{1.0F, BallPositionStages::WAITING},    {2.0F, BallPositionStages::WAITING},
                          {2.1F, BallPositionStages::START_ROLL}, {8.0F, BallPositionStages::START_ROLL},
                          {8.1F, BallPositionStages::MID},        {15.1F, BallPositionStages::NEAR_PINS},
                          {5.0F, BallPositionStages::START_ROLL}};
    for (const auto& step : steps) {
        BallAt({0.0F, 0.1F, step.z});
        EXPECT_EQ(controller->ballPositionStage, step.stage) << "z " << step.z;
    }
    const std::vector<BallPositionStages> expected = {BallPositionStages::START_ROLL, BallPositionStages::MID,
                                                      BallPositionStages::NEAR_PINS, BallPositionStages::START_ROLL};
    EXPECT_EQ(raised, expected);
}

TEST_F(MainCameraTest, EqualThresholdsGoStraightToNearPinsAndTheFinishLineGoesThereAtOnce) {
    parameters->CameraToBallStartZ = parameters->CameraToBallMidZ = parameters->CameraToBallPinsZ = 48.0F;
    BallAt({0.0F, 0.1F, 49.0F});
    EXPECT_EQ(raised, std::vector<BallPositionStages>{BallPositionStages::NEAR_PINS});

    controller->ReleaseTarget();
    controller->targetBallTr = Ref<Engine::Transform>::From(&ball->GetTransform());
    raised.clear();
    stateData->ballStates = Game::BallStates::FINISH_LINE;
    BallAt({0.0F, 0.1F, 3.0F});
    EXPECT_EQ(raised, std::vector<BallPositionStages>{BallPositionStages::NEAR_PINS});
}

TEST_F(MainCameraTest, NearThePinsTheCameraNoLongerMovesSidewaysWithTheBall) {
    parameters->initialCameraData.cameraStartOffset = {0.0F, 0.5F, -1.5F};
    parameters->nearPinsCameraData.cameraStartOffset = {0.0F, 1.0F, 16.0F};
    // A zero smoothing time: the camera stands on its goal after one frame.
    for (const float x : {-0.3F, 0.3F}) {
        BallAt({x, 0.1F, 5.0F});
        EXPECT_NEAR(CameraPosition().x, x, 1e-3F) << "rolling at x " << x;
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
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::WAITING);
    EXPECT_TRUE(controller->stopAllAnimations);
    Seconds(0.1);
    ExpectNear(CameraPosition(), followed, "still waiting the interval");
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
    ExpectNear(CameraPosition(), Poses().CamThrowPosition, "thrown");
    BallAt({0.0F, 0.1F, 10.0F});
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::WAITING) << "no follow before ReturnAnims";
    controller->ReturnAnims();
    BallAt({0.0F, 0.1F, 10.0F});
    EXPECT_EQ(controller->ballPositionStage, BallPositionStages::MID);
}

TEST_F(MainCameraTest, TheTieBreakerPoseCallsBackAfterItsHold) {
    int calls = 0;
    controller->PrepareForTieBreakerCamera([&calls] { ++calls; });
    Seconds(0.3 + 1.7);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(MainCameraTest, ThePositionedBallPullsTheRigSidewaysOnlyForAPlayerAtTheDevice) {
    stateData->gameplayStates = GameplayStates::BALL_POSITIONING;
    parameters->positioningSmoothTime = 0.0F;
    struct Case {
        PlayerType thrower;
        GameModeNames mode;
        float rigX;
    };
    const Case cases[] = {{PlayerType::Player, GameModeNames::Standard, 0.3F},
                          {PlayerType::Opponent, GameModeNames::LocalPVP, 0.3F},
                          {PlayerType::Opponent, GameModeNames::Standard, 0.0F},
                          {PlayerType::Opponent, GameModeNames::Practice, 0.0F}};
    for (const auto& c : cases) {
        controller->ResetParentPosition(false);
        stateData->WhoThrowsNow = c.thrower;
        stateData->gameMode = c.mode;
        BallAt({0.3F, 0.1F, 0.4F});
        EXPECT_NEAR(rig->GetTransform().Position().x, c.rigX, 1e-3F) << Game::GameModeNamesName(c.mode);
        EXPECT_FLOAT_EQ(rig->GetTransform().Position().z, 0.0F);
    }
}

TEST_F(MainCameraTest, ASecondRigDestroysItselfAndTheFirstStaysTheInstance) {
    const auto loaded = Engine::Templates::Load("Game/MainCamera");
    ASSERT_TRUE(loaded);
    Engine::PlayerLoop::RunFrames(1);
    auto second = Engine::Templates::Instantiate(*loaded.value, nullptr);
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameMainCameraController::Instance(), controller);
}

}  // namespace
