/*
 * Checks how a sideways aim amount turns the main camera's rig: yaw and roll follow the amount,
 * while the pitch the rig started with stays. A test first calls Choose, which builds the balls
 * controller around one ball and initializes the system, and then fires events for one Execute to
 * consume. The type of the chosen ball decides whether the rig turns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/ball/BallTestSupport.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/trajectory/GameUpdateCameraDirectionReactiveSystem.h"

namespace {

using Engine::Ref;
using Game::BowlingBallType;
using Game::GameUpdateCameraDirectionEvent;

// The rig of the main camera turned by the aim of a chosen ball, with the shipped aim limits
// (range x -5, turn 8 degrees, tilt 2 degrees).
class CameraDirectionTest : public BallTests::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        ballsConfig = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
        auto rigObject = Engine::GameObject::Create("MainCamera");
        camera = rigObject->AddComponent<Game::GameMainCameraController>();
        // A starting pitch of 6 degrees, so that a turn which overwrote the whole rotation would
        // be noticed.
        rigObject->GetTransform().SetRotation(glm::angleAxis(glm::radians(6.0F), glm::vec3(1.0F, 0.0F, 0.0F)));
        container.Register(Shared(camera));
        system = std::make_unique<Game::GameUpdateCameraDirectionReactiveSystem>(&bus->bus, &container, context());
    }
    // The system goes before the context is cleared, so it does not outlive the match entries it
    // was built to use.
    void TearDown() override {
        system.reset();
        container.ClearContext(context());
        BallTest::TearDown();
    }

    // Has to run before Aim, because the system is initialized here, once the container holds the
    // balls controller with its chosen ball.
    void Choose(BowlingBallType type) {
        ball = MakeBall(type);
        auto controllerObject = Engine::GameObject::Create("BowlingBallsController");
        balls = controllerObject->AddComponent<Game::BowlingBallsController>();
        balls->SetEnvironment({.gameplayParameters = parameters, .ballsConfig = ballsConfig, .tutorialProgressionService = nullptr});
        balls->Fill({ball});
        auto arenaHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        arenaHolder->Data = arena;
        container.Register(arenaHolder, context());
        container.Register(stateData, context());
        container.Register(std::make_shared<Game::GameplayBallData>(), context());
        container.Register(bus->Shared(), context());
        container.Register(Shared(balls), context());
        balls->Initialize(container, context());
        balls->ChooseBall(0, false, true);
        system->Initialize();
        system->ballConfig = ballsConfig;
    }

    // All deltas are fired before the single Execute, so a list of several values is one batch.
    void Aim(std::vector<float> deltas) {
        for (const float delta : deltas) bus->bus.Fire(std::make_shared<GameUpdateCameraDirectionEvent>(delta));
        system->Execute();
    }

    // Where the rig's forward and up point.
    glm::vec3 Forward() const { return camera->GetTransform().Forward(); }
    glm::vec3 Up() const { return camera->GetTransform().Up(); }

    Dalvo::DIContext context() const { return Dalvo::DIContext(&matchKey); }

    int matchKey = 0;
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<Game::GameplayBallsConfig> ballsConfig;
    Ref<Game::GameMainCameraController> camera;
    Ref<Game::BowlingBallBase> ball;
    Ref<Game::BowlingBallsController> balls;
    std::unique_ptr<Game::GameUpdateCameraDirectionReactiveSystem> system;
};

TEST_F(CameraDirectionTest, TheAimRangesEndTurnsTheRigByTheLargestAnglesAndKeepsItsPitch) {
    Choose(BowlingBallType::HEAVY);
    struct Case {
        const char* name;
        std::vector<float> deltas;
        float yaw;
        float roll;
    };
    // Angles scale with delta / 5: 2.5 gives half of 8 and half of 2, so 4 and 1 degrees. The
    // cases share one rig without a reset, so each turn must be set from the starting pose. Added
    // to the previous turn, the second case would end at -4 instead of 4.
    const Case cases[] = {
        {"at the range's x end", {-5.0F}, -8.0F, -2.0F},
        {"half way the other side", {2.5F}, 4.0F, 1.0F},
        {"the last of a batch", {-5.0F, 1.0F, 5.0F}, 8.0F, 2.0F},
        {"straight", {0.0F}, 0.0F, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Aim(c.deltas);
        // Read from right to left: roll about the rig's own z, then pitch, then yaw about the
        // world's up axis. Another order would tilt the yaw axis and give different vectors.
        const glm::quat expected = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0.0F, 1.0F, 0.0F)) *
                                   glm::angleAxis(glm::radians(6.0F), glm::vec3(1.0F, 0.0F, 0.0F)) *
                                   glm::angleAxis(glm::radians(c.roll), glm::vec3(0.0F, 0.0F, 1.0F));
        const glm::vec3 forward = expected * glm::vec3(0.0F, 0.0F, 1.0F);
        const glm::vec3 up = expected * glm::vec3(0.0F, 1.0F, 0.0F);
        // Forward alone would miss the roll, so up is compared too. Vectors also avoid the two
        // signs a quaternion can have for one rotation.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Forward()[i], forward[i], 1e-4F) << i;
            EXPECT_NEAR(Up()[i], up[i], 1e-4F) << i;
        }
    }
}

// The same -5 turns the rig by 8 degrees for a HEAVY ball. Here the rotation must stay exactly
// equal, with no tolerance, while the event is still consumed.
TEST_F(CameraDirectionTest, ABallThatAimsAtAPinLeavesTheRigStanding) {
    Choose(BowlingBallType::ACCURACY);
    const glm::quat before = camera->GetTransform().Rotation();
    auto event = std::make_shared<GameUpdateCameraDirectionEvent>(-5.0F);
    bus->bus.Fire(event);
    system->Execute();
    EXPECT_TRUE(event->IsDestroyed);
    EXPECT_EQ(camera->GetTransform().Rotation(), before);
}

}  // namespace
