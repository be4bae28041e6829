/*
 * Runs the ball-state system and the pin-hit system against a test bus and checks what they leave
 * behind: match data, the ball and pin layer collision, haptic presets and sounds. The fixture
 * wires both systems through one container and then clears the haptic record, so a test sees just
 * its own pulses. Tests fire events, call Execute by hand, and step frames where a delayed layer
 * switch needs time to run. The collision matrix and the time scale sit outside the fixture, so
 * teardown puts both back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/service/AudioService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/framework/injection/DIContainer.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"
#include "game/simulation/systems/GameUpdateBallStateReactiveSystem.h"
#include "game/GameTestSupport.h"
#include "platform/android/plugins/HapticsPlugin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "support/CaseNames.h"

namespace BallStateSystemsTests {
namespace {

using Android::Plugins::HapticPreset;
using Android::Plugins::HapticsPlugin;
using Game::BallStates;
using Game::GameUpdateBallStateEvent;
using Game::GameUpdateBallStateReactiveSystem;
using Game::PhysicsLayers;

// Seconds per frame, which turns frame counts into time: at time scale 1, RunFrames(3) is 0.06 s
// and RunFrames(10) is 0.2 s.
constexpr double FrameTime = 0.02;
// The animation wait the throw leaves before any state arrives.
constexpr float ThrowAnimationWait = 15.0F;
// The test mode's shorter wait once the ball is in the gutter or past the finish line.
constexpr float ModeFinishWait = 4.5F;

// Records what the match asks to play; plays nothing.
class RecordingAudio final : public Halvoran::Audio::AudioService {
public:
    struct Played {
        std::string key;
        float startTime = 0.0F;
    };

    RecordingAudio() : AudioService({}) {}

    // The null source means the caller gets no handle on a playing sound; the entry in played is
    // the trace a test can check. Of the options, just the start time is kept.
    Halvoran::Audio::IAudioService::SoundSourcePtr Play(const std::string& key, Halvoran::Audio::SoundPlayOptions options) override {
        played.push_back({key, options.startTime});
        return nullptr;
    }

    std::vector<Played> played;
};

// The engine stores an ignore flag, so the result is inverted: true means ball and pins collide.
bool PinsMeetBall() {
    return !Engine::Physics::GetIgnoreLayerCollision(PhysicsLayers::Ball, PhysicsLayers::Pin);
}

// The two systems of one match on the test's bus, with the match data in the match context, a
// real frame host, haptics over the recording device and a mode whose finish wait is 4.5 s.
class BallStateSystemsTest : public GameTests::GameDataTest {
protected:
    // The container is filled before either system is built on it, so the match data and services
    // are in place when their Initialize runs.
    void SetUp() override {
        GameDataTest::SetUp();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Time::SetTimeScale(1.0F);
        PhysicsLayers::Apply();
        device = HapticsPlugin::Install();
        StartData();
        // The bus callback captures the fixture, so the service may use it only while the fixture
        // lives; TearDown deinitializes the service before that ends.
        haptics = std::make_shared<Game::HapticsControllerService>(Game::HapticsControllerService::Environment{
            .dataService = data, .frameHost = frameHost, .projectBus = [this] { return &bus.bus; }});
        haptics->Initialize();
        // The 4.5 in this JSON has to stay equal to ModeFinishWait, which the state table expects
        // for gutter and finish line.
        modes = std::make_shared<Game::GameModesConfigProviderService>(Game::GameModesConfigProviderService::Environment{
            .config = GameTests::ConfigFromJson(
                R"({"GameModesConfig": {"modes": [{"GameModeName": 1, "BallCrossedFinishLineWaitTime": 4.5}]}})")});
        modes->Initialize();

        containerObject = Engine::GameObject::Create("DIContainer");
        container = containerObject->AddComponent<Dalvo::ProjectDIContainer>();
        container->Initialize();
        stateData->gameMode = Game::GameModeNames::Standard;
        // Seeded with a value unlike the mode's 4.5 s, so a timer that was replaced can be told
        // from one left alone.
        stateData->AnimationTimer = ThrowAnimationWait;
        // The address of matchContext is the context key. The systems are built with the same
        // address; a different one would separate them from this match data.
        container->Register(stateData, Dalvo::DIContext(&matchContext));
        // The services as the project's context holds them.
        container->Register<Halvoran::Engine::IFrameHostService>(frameHost);
        container->Register<Halvoran::Audio::IAudioService>(audio);
        container->Register(haptics);
        container->Register(modes);

        ballStates = std::make_unique<GameUpdateBallStateReactiveSystem>(&bus.bus, container.Get(),
                                                                         Dalvo::DIContext(&matchContext));
        ballStates->Initialize();
        pinHits = std::make_unique<Game::GamePinHitPinReactiveSystem>(&bus.bus, container.Get(),
                                                                      Dalvo::DIContext(&matchContext));
        pinHits->Initialize();
        // Drops whatever the device recorded during setup, so Presets() starts empty in the test
        // body.
        device->ClearCalls();
    }

    // The systems go first, while the services and the container they were built on still exist.
    // The layer pair is set to collide again because a test may end with it ignored, as the gutter
    // cases do.
    void TearDown() override {
        ballStates.reset();
        pinHits.reset();
        if (haptics->IsInitialized()) haptics->Deinitialize();
        haptics.reset();
        if (container) container->Deinitialize();
        Engine::Time::SetTimeScale(1.0F);
        Engine::Physics::IgnoreLayerCollision(PhysicsLayers::Ball, PhysicsLayers::Pin, false);
        HapticsPlugin::Uninstall();
        GameDataTest::TearDown();
    }

    // One pass of the state system over the given states.
    void StatesPass(const std::vector<std::pair<BallStates, bool>>& states) {
        // All events are fired before the single Execute, which makes them one batch. Each is also
        // kept in firedStates, so a test can read IsDestroyed after the pass.
        for (const auto& [state, hitPin] : states) {
            auto fired = std::make_shared<GameUpdateBallStateEvent>(state, hitPin);
            firedStates.push_back(fired);
            bus.bus.Fire(fired);
        }
        ballStates->Execute();
    }

    std::vector<std::int32_t> Presets() const { return device->PlayedPresets(); }

    // Declared before the systems and so destroyed after them, since they hold a pointer to its
    // bus.
    GameTests::TestProjectBus bus;
    std::shared_ptr<HapticsPlugin> device;
    std::shared_ptr<Game::HapticsControllerService> haptics;
    std::shared_ptr<Game::GameModesConfigProviderService> modes;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    Engine::Ref<Engine::GameObject> containerObject;
    Engine::Ref<Dalvo::ProjectDIContainer> container;
    int matchContext = 0;
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::unique_ptr<GameUpdateBallStateReactiveSystem> ballStates;
    std::unique_ptr<Game::GamePinHitPinReactiveSystem> pinHits;
    // Grows over all passes of a test; back() is the newest event.
    std::vector<std::shared_ptr<GameUpdateBallStateEvent>> firedStates;
};

const std::int32_t Failure = static_cast<std::int32_t>(HapticPreset::Failure);

// pinsMeetBallBefore sets the collision before the pass. Rows where it differs from
// expectedPinsMeetBall show a switch; rows where the two match show that the pair ended as it
// began.
struct StateCase {
    std::string name;
    BallStates state;
    bool alreadyHitPin;
    bool pinsMeetBallBefore;
    float expectedTimer;
    bool expectedPinsMeetBall;
    bool expectedFailurePulse;
};

class BallStateTableTest : public BallStateSystemsTest, public ::testing::WithParamInterface<StateCase> {};

// First row traced: the pair collides, OUT_OF_BORDER arrives without a pin hit, the timer goes
// from 15 to 4.5 and one Failure pulse plays. After 0.2 s the delayed switch has run and the pair
// is ignored.
TEST_P(BallStateTableTest, StoresTheStateAndActsOnIt) {
    const auto& c = GetParam();
    Engine::Physics::IgnoreLayerCollision(PhysicsLayers::Ball, PhysicsLayers::Pin, !c.pinsMeetBallBefore);

    StatesPass({{c.state, c.alreadyHitPin}});
    Engine::PlayerLoop::RunFrames(10);  // well past the gutter delay

    EXPECT_EQ(stateData->ballStates, c.state);
    EXPECT_FLOAT_EQ(stateData->AnimationTimer, c.expectedTimer);
    EXPECT_EQ(PinsMeetBall(), c.expectedPinsMeetBall);
    EXPECT_EQ(Presets(), c.expectedFailurePulse ? std::vector<std::int32_t>{Failure} : std::vector<std::int32_t>{});
    EXPECT_TRUE(firedStates.back()->IsDestroyed);
}

// A gutter ball pulses Failure whether or not it hit a pin; the hit decides whether the pins stop
// meeting it. The unknown state is still stored, but leaves timer, collision and haptics alone.
INSTANTIATE_TEST_SUITE_P(
    States, BallStateTableTest,
    ::testing::Values(
        StateCase{"gutter before any pin", BallStates::OUT_OF_BORDER, false, true, ModeFinishWait, false, true},
        StateCase{"gutter after a pin", BallStates::OUT_OF_BORDER, true, true, ModeFinishWait, true, true},
        StateCase{"finish line after a pin", BallStates::FINISH_LINE, true, false, ModeFinishWait, true, false},
        StateCase{"finish line without a pin", BallStates::FINISH_LINE, false, false, ModeFinishWait, false, false},
        StateCase{"positioning", BallStates::POSITIONING, false, false, ThrowAnimationWait, true, false},
        StateCase{"back on the lane", BallStates::ANIMATION, false, false, ThrowAnimationWait, true, false},
        StateCase{"unknown state", static_cast<BallStates>(7), false, false, ThrowAnimationWait, false, false}),
    TestSupport::NameField{});

// The skipped gutter state must also queue no delayed switch, and the ten frames give one time to
// show. Both events end up destroyed, including the one not acted on.
TEST_F(BallStateSystemsTest, OnlyTheLastStateOfAPassCounts) {
    StatesPass({{BallStates::OUT_OF_BORDER, false}, {BallStates::ANIMATION, false}});
    Engine::PlayerLoop::RunFrames(10);

    EXPECT_EQ(stateData->ballStates, BallStates::ANIMATION);
    EXPECT_FLOAT_EQ(stateData->AnimationTimer, ThrowAnimationWait) << "the gutter of the same pass is not acted on";
    EXPECT_TRUE(PinsMeetBall());
    EXPECT_TRUE(Presets().empty());
    for (const auto& fired : firedStates) EXPECT_TRUE(fired->IsDestroyed);
}

TEST_F(BallStateSystemsTest, TheGutterSwitchWaitsAndABallBackOnTheLaneCancelsIt) {
    StatesPass({{BallStates::OUT_OF_BORDER, false}});
    Engine::PlayerLoop::RunFrames(3);  // 0.06 s
    EXPECT_TRUE(PinsMeetBall()) << "the pins still meet the ball within the delay";
    EXPECT_TRUE(ballStates->IsPinLayerSwitchPending());

    StatesPass({{BallStates::ANIMATION, false}});
    // These 0.4 s run past the moment the first switch was due, so a switch that was not cancelled
    // would show as pins no longer meeting the ball.
    Engine::PlayerLoop::RunFrames(20);

    EXPECT_TRUE(PinsMeetBall()) << "a ball back on the lane must not pass through the pins";
    EXPECT_FALSE(ballStates->IsPinLayerSwitchPending());
}

// The second state arrives 0.04 s into the delay, before the switch has run.
TEST_F(BallStateSystemsTest, APositioningWithinTheDelayCancelsTheSwitchOff) {
    StatesPass({{BallStates::OUT_OF_BORDER, false}});
    Engine::PlayerLoop::RunFrames(2);
    StatesPass({{BallStates::POSITIONING, false}});
    Engine::PlayerLoop::RunFrames(20);

    EXPECT_TRUE(PinsMeetBall());
}

// The two checks place the delay between 0.08 s and 0.12 s of game time. Measured in real time,
// the switch would already have run at the first check.
TEST_F(BallStateSystemsTest, SlowMotionLengthensTheGutterDelay) {
    Engine::Time::SetTimeScale(0.5F);
    StatesPass({{BallStates::OUT_OF_BORDER, false}});

    Engine::PlayerLoop::RunFrames(8);  // 0.16 s of real time, 0.08 s of game time
    EXPECT_TRUE(PinsMeetBall());
    Engine::PlayerLoop::RunFrames(4);  // 0.24 s of real time, 0.12 s of game time
    EXPECT_FALSE(PinsMeetBall());
}

// Calls the switch methods directly, without events. The first call queues a switch-off due after
// 0.1 s; if either immediate switch left it queued, it would undo the final true within the 0.4 s
// that follow.
TEST_F(BallStateSystemsTest, ASwitchAtOnceDropsThePendingOne) {
    ballStates->SetPinLayerDelayed(0.1, false);
    ballStates->SetPinLayerActive(false);
    EXPECT_FALSE(PinsMeetBall());
    ballStates->SetPinLayerActive(true);
    Engine::PlayerLoop::RunFrames(20);

    EXPECT_TRUE(PinsMeetBall());
}

// Three hits before one Execute give one sound and one pulse. The later hit plays again, so the
// limit holds per pass and not for the whole match.
TEST_F(BallStateSystemsTest, PinClatterSoundsOncePerPassThatHeardAHit) {
    for (int i = 0; i < 3; ++i) bus.bus.Fire<Game::GamePinHitPinEvent>();
    pinHits->Execute();
    pinHits->Execute();  // a pass without a hit

    ASSERT_EQ(audio->played.size(), 1U);
    EXPECT_EQ(audio->played[0].key, "strikes");
    EXPECT_FLOAT_EQ(audio->played[0].startTime, 0.03F);
    EXPECT_EQ(Presets(), std::vector<std::int32_t>{Failure});

    bus.bus.Fire<Game::GamePinHitPinEvent>();
    pinHits->Execute();
    EXPECT_EQ(audio->played.size(), 2U);
}

}  // namespace
}  // namespace BallStateSystemsTests
