/*
 * Drives the haptics service against an installed fake device and a frame loop with a fixed step,
 * then reads back the calls the device recorded. The fixture supplies the data service, the frame
 * host and a project bus, whose save requests are recorded. Loops advance just when a test runs
 * frames, so the number of frames decides how many presets play. The device has to be in place
 * before the service starts, because the service applies the stored setting to it while
 * initializing.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/services/HapticsControllerService.h"
#include "platform/android/plugins/HapticsPlugin.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace HapticsControllerTests {
namespace {

using Android::Plugins::HapticPreset;
using Android::Plugins::HapticsCall;
using Android::Plugins::HapticsPlugin;
using Game::HapticsControllerService;

// The device records presets as plain 32-bit numbers, so expectations have to be converted before
// they are compared.
constexpr std::int32_t Number(HapticPreset preset) { return static_cast<std::int32_t>(preset); }

class HapticsControllerTest : public GameTests::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Frames of 0.1 s: the warning loop (0.3 s and 0.1 s more) plays every fourth frame.
        Engine::PlayerLoop::SetFrameTime(0.1);
        device = HapticsPlugin::Install();
    }
    void TearDown() override {
        // The service goes first, while the device and the data it uses still exist.
        StopService();
        HapticsPlugin::Uninstall();
        GameDataTest::TearDown();
    }

    void StartService() {
        // Data that is already running is kept, so a test can prepare it before the service
        // starts.
        if (!data) StartData();
        service = std::make_shared<HapticsControllerService>(
            HapticsControllerService::Environment{
            .dataService = data, .frameHost = frameHost, .projectBus = [this] { return &bus.bus; }});
        service->Initialize();
        ASSERT_TRUE(service->IsDataLoaded());
    }
    void StopService() {
        // Tests may have stopped or dropped the service themselves, so both a null pointer and a
        // finished deinitialization are accepted here.
        if (service && service->IsInitialized()) service->Deinitialize();
        service.reset();
    }

    // Must stay above the recorder, whose initializer already uses the bus.
    GameTests::TestProjectBus bus;
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saveRequests =
        bus.Record<Game::DataSaveAllRequestEvent>();
    std::shared_ptr<HapticsPlugin> device;
    std::shared_ptr<HapticsControllerService> service;
};

TEST_F(HapticsControllerTest, TheStoredSettingHoldsFromTheNextStartBeforeAnythingVibrates) {
    StartService();
    EXPECT_TRUE(service->HapticsEnabled()) << "on until the player switches it off";
    EXPECT_TRUE(device->IsActive());
    EXPECT_EQ(device->FallbackPreset(), Number(HapticPreset::LightImpact));

    service->ActivateHaptics(false, true);
    EXPECT_FALSE(device->IsActive());
    EXPECT_EQ(saveRequests->size(), 1u);
    service->ActivateHaptics(false, false);
    EXPECT_EQ(saveRequests->size(), 1u) << "only a saving switch asks for a save";
    StopService();

    Relaunch();
    // A new device starts with an empty call list, so the check below sees calls made after the
    // relaunch alone.
    device = HapticsPlugin::Install();
    StartService();
    EXPECT_FALSE(service->HapticsEnabled());
    EXPECT_FALSE(device->IsActive());
    service->PlayHapticPreset(HapticPreset::Selection);
    EXPECT_TRUE(device->Calls().empty()) << "switched off since the start";
}

TEST_F(HapticsControllerTest, LoopRepeatsAfterThePresetsDurationAndTheDelayUntilStopped) {
    StartService();
    service->PlayHapticPresetInLoop(HapticPreset::Warning, 0.1f);
    EXPECT_EQ(device->PlayedPresets().size(), 1u) << "the first one plays at once";
    // The period is 0.4 s, so 12 frames add plays at frames 4, 8 and 12 to the immediate one, four
    // in total.
    RunFrames(12);
    EXPECT_EQ(device->PlayedPresets(), std::vector<std::int32_t>(4, Number(HapticPreset::Warning)));

    // Slow motion stretches the period in frames.
    Engine::Time::SetTimeScale(0.5f);
    // At half speed a frame counts as 0.05 s, so the same 0.4 s takes 8 frames and brings exactly
    // one more play.
    RunFrames(8);
    EXPECT_EQ(device->PlayedPresets().size(), 5u);

    service->StopHaptics();
    EXPECT_FALSE(service->IsLoopActive());
    // A default-constructed call is what the device records for a stop.
    EXPECT_EQ(device->Calls().back(), HapticsCall{}) << "what plays is stopped";
    RunFrames(20);
    EXPECT_EQ(device->PlayedPresets().size(), 5u) << "no preset after the stop";
}

TEST_F(HapticsControllerTest, DeinitializingEndsARunningLoop) {
    StartService();
    service->PlayHapticPresetInLoop(HapticPreset::RigidImpact, 0.0f);
    StopService();
    const auto played = device->PlayedPresets().size();
    RunFrames(10);
    EXPECT_EQ(device->PlayedPresets().size(), played);
    EXPECT_EQ(device->Calls().back(), HapticsCall{});
}

TEST_F(HapticsControllerTest, ALoopEndsWhenTheServiceIsGoneWithoutADeinitialization) {
    StartService();
    service->PlayHapticPresetInLoop(HapticPreset::Warning, 0.1f);
    // Drops the service without Deinitialize, so no stop reaches the loop, which the frame host
    // goes on running and which has to notice the loss itself.
    service.reset();
    const auto played = device->PlayedPresets().size();
    RunFrames(12);
    EXPECT_EQ(device->PlayedPresets().size(), played) << "the loop on the frame host found its service gone";
}

TEST_F(HapticsControllerTest, ConstantVibrationsAndPulsesReachTheDevice) {
    StartService();
    // The level scales the first value of an emphasis: 0.75 * 0.5 = 0.375. Its second value stays
    // 0.25, and the constant vibration below arrives with 0.5 unscaled.
    service->SetHapticClipLevel(0.5f);
    service->PlayEmphasis(0.75f, 0.25f);
    service->PlayHapticPresetInLoop(0.5f, 0.75f, 2.0f);
    // Thirty frames are 3 s, longer than the 2 s vibration, so a repeat would show up in the
    // calls.
    RunFrames(30);
    const std::vector<HapticsCall> expected{{HapticsCall::Kind::Emphasis, -1, 0.375, 0.25, 0.0},
                                            {HapticsCall::Kind::Constant, -1, 0.5, 0.75, 2.0}};
    EXPECT_EQ(device->Calls(), expected) << "a constant vibration is not repeated";
    EXPECT_FALSE(service->IsLoopActive());
}

TEST_F(HapticsControllerTest, WithoutDeviceHapticsNothingFailsAndTheSettingIsStillKept) {
    // The fixture has already installed a device, so it is removed before the service looks for
    // one.
    HapticsPlugin::Uninstall();
    StartService();
    EXPECT_EQ(log.Count("this device has no haptics"), 1);
    service->PlayHapticPreset(HapticPreset::Success);
    service->PlayHapticPresetInLoop(HapticPreset::Warning, 0.1f);
    service->StopHaptics();
    RunFrames(5);
    service->ActivateHaptics(false, true);
    EXPECT_FALSE(service->HapticsEnabled());
    EXPECT_EQ(saveRequests->size(), 1u);
}

}  // namespace
}  // namespace HapticsControllerTests
