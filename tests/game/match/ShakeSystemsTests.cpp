/*
 * Checks which camera shake the landing and pin-hit systems start, told apart by the length of the
 * running shake. The fixture takes the camera from the main scene, registers it and the shake
 * table in the match context, and builds both systems on one bus. A test fires events on that bus
 * and then calls Execute on a system, which turns what was fired into a shake on the camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/match/systems/GameBallGroundHitReactiveSystem.h"
#include "game/match/systems/GameBallHitPinReactiveSystem.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "HudTestSupport.h"

namespace {

using Game::BowlingBallType;

// The shipped main camera and shake table in a match, with the two systems that shake it.
class ShakeSystemsTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        const auto loaded = Engine::Templates::Load("Scenes/MainScene");
        ASSERT_TRUE(loaded) << loaded.error;
        cameraObject = Engine::Templates::Instantiate(*loaded.value, nullptr);
        camera = cameraObject->GetComponent<Game::GameMainCameraController>();
        ASSERT_TRUE(camera);
        // The aliasing constructor shares the ownership of shared_from_this but points to the
        // controller type, so no second owner is created.
        container->Register(std::shared_ptr<Game::GameMainCameraController>(camera->shared_from_this(), camera.Get()),
                            Context());
        shakes->Initialize();
        container->Register(shakes, Context());
        landing = std::make_unique<Game::GameBallGroundHitReactiveSystem>(&bus.bus, container.Get(), Context());
        hits = std::make_unique<Game::GameBallHitPinReactiveSystem>(&bus.bus, container.Get(), Context());
        landing->Initialize();
        hits->Initialize();
    }

    void TearDown() override {
        // The systems were given the bus and the container, so they go before the base tears down.
        landing.reset();
        hits.reset();
        HudTest::TearDown();
    }

    // The length of the shake running now; 0 when none runs.
    float ShakeSeconds() const { return camera->shakeSeq ? camera->shakeSeq.Duration() : 0.0F; }

    // Stopping the last shake first means a hit that starts none reads 0 instead of the earlier
    // length. The velocity lies along z alone, so its length is the given speed.
    void Hit(BowlingBallType type, float speed) {
        camera->StopShaking();
        bus.bus.Fire(std::make_shared<Game::GameBallHitPinEvent>(balls->GetBall(static_cast<int>(type)),
                                                                 glm::vec3(0.0F, 0.0F, speed), glm::vec3(0.0F), nullptr));
        hits->Execute();
    }

    // Declared before the systems that receive its address, so it is destroyed after them.
    GameTests::TestProjectBus bus;
    std::shared_ptr<Game::CameraShakeConfigProviderService> shakes =
        std::make_shared<Game::CameraShakeConfigProviderService>(
            Game::CameraShakeConfigProviderService::Environment{GameTests::ShippedConfig()});
    Engine::Ref<Engine::GameObject> cameraObject;
    Engine::Ref<Game::GameMainCameraController> camera;
    std::unique_ptr<Game::GameBallGroundHitReactiveSystem> landing;
    std::unique_ptr<Game::GameBallHitPinReactiveSystem> hits;
};

TEST_F(ShakeSystemsTest, TheLastLandingOfAPassShakesByItsBallsType) {
    bus.bus.Fire(std::make_shared<Game::GameBallGroundHitEvent>(BowlingBallType::HEAVY));
    bus.bus.Fire(std::make_shared<Game::GameBallGroundHitEvent>(BowlingBallType::ACCURACY));
    landing->Execute();
    EXPECT_FLOAT_EQ(ShakeSeconds(), 0.15F) << "the accuracy ball's landing";
    camera->StopShaking();
    // Nothing was fired since the last pass, so a landing kept over from it would shake again
    // here.
    landing->Execute();
    EXPECT_FLOAT_EQ(ShakeSeconds(), 0.0F) << "a pass without a landing shakes nothing";
}

TEST_F(ShakeSystemsTest, AHitShakesByTheFirstEntryItsSpeedExceeds) {
    struct Case {
        float speed;
        float seconds;
    };
    // The heavy ball's shipped edges are 9, 6 and 0 m/s; an edge itself belongs to the entry below.
    for (const Case c : {Case{9.5F, 0.45F}, Case{9.0F, 0.35F}, Case{6.5F, 0.35F}, Case{6.0F, 0.25F}, Case{0.5F, 0.25F},
                         Case{0.0F, 0.0F}}) {
        // Traced: 9.5 exceeds 9 and gives 0.45 s; 9.0 does not, but exceeds 6 and gives 0.35 s;
        // 6.0 falls to the last entry with 0.25 s; 0.0 does not exceed even the edge at 0, so
        // nothing shakes.
        Hit(BowlingBallType::HEAVY, c.speed);
        EXPECT_FLOAT_EQ(ShakeSeconds(), c.seconds) << c.speed << " m/s";
    }
}

}  // namespace
