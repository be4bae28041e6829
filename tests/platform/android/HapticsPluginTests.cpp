/*
 * Calls the haptics plugin's static Java methods through the bridge and compares what the plugin
 * recorded. A request leaves a record only after initialization and while haptics are switched on,
 * and a device without rich haptics plays a chosen fallback in place of the preset asked for.
 * Initialization is left to the tests, not done in SetUp, because both its result and the state
 * before it are under test.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/HapticsPlugin.h"

namespace HapticsPluginTests {

namespace {

using Android::JavaClass;
using Android::JavaException;
using Android::Plugins::HapticPreset;
using Android::Plugins::HapticsCall;
using Plugin = Android::Plugins::HapticsPlugin;

class HapticsPluginTest : public ::testing::Test {
protected:
    void SetUp() override { plugin = Plugin::Install(); }
    void TearDown() override { Plugin::Uninstall(); }

    // The device as the game reaches it, through the bridge.
    JavaClass Device() const { return JavaClass(Plugin::EntryClassName); }
    // The result tells whether the device has rich haptics. False does not mean that the plugin is
    // unusable, as fallback presets still play afterwards.
    bool Initialize() const { return Device().CallStatic<bool>(Plugin::InitializeMethod); }
    void Play(HapticPreset preset) const {
        Device().CallStatic(Plugin::PlayPresetMethod, static_cast<std::int32_t>(preset));
    }

    std::shared_ptr<Plugin> plugin;
};

TEST_F(HapticsPluginTest, PresetsPlayForTheirOwnDurations) {
    ASSERT_TRUE(Initialize());
    std::vector<std::int32_t> expected;
    for (std::int32_t preset = 0; preset < Plugin::PresetCount; ++preset) {
        const double duration = Device().CallStatic<double>(Plugin::GetPresetDurationMethod, preset);
        EXPECT_GT(duration, 0.0) << preset;
        // The preset number doubles as the index into the duration table, so the two orders have
        // to stay in step.
        EXPECT_DOUBLE_EQ(duration, Plugin::PresetDurations[static_cast<std::size_t>(preset)]);
        Device().CallStatic(Plugin::PlayPresetMethod, preset);
        expected.push_back(preset);
    }
    EXPECT_EQ(plugin->PlayedPresets(), expected);
    const auto calls = plugin->Calls();
    // One record for each preset from 0 to 8. The nine duration queries made in the same loop
    // leave none.
    ASSERT_EQ(calls.size(), 9u);
    // A preset's record carries its number and duration, with both strength values left at zero.
    EXPECT_EQ(calls[2], (HapticsCall{HapticsCall::Kind::Preset, 2, 0.0, 0.0, Plugin::PresetDuration(HapticPreset::Warning)}));
}

TEST_F(HapticsPluginTest, RequestsAreIgnoredBeforeInitializeAndWhileSwitchedOff) {
    Play(HapticPreset::Success);
    Device().CallStatic(Plugin::PlayConstantMethod, 0.5, 0.5, 1.0);
    EXPECT_TRUE(plugin->Calls().empty()) << "not initialized yet";

    Initialize();
    EXPECT_TRUE(Device().CallStatic<bool>(Plugin::IsHapticsActiveMethod));
    Device().CallStatic(Plugin::SetHapticsActiveMethod, false);
    Play(HapticPreset::Success);
    Device().CallStatic(Plugin::PlayEmphasisMethod, 1.0, 1.0);
    // Still empty after Initialize as well, so the two early requests were dropped and not kept
    // for later.
    EXPECT_TRUE(plugin->Calls().empty()) << "switched off";

    Device().CallStatic(Plugin::SetHapticsActiveMethod, true);
    Play(HapticPreset::Failure);
    // Only the last request is there: switching haptics back on does not replay what was asked for
    // meanwhile.
    EXPECT_EQ(plugin->PlayedPresets(), std::vector<std::int32_t>{3});
}

TEST_F(HapticsPluginTest, DeviceWithoutRichHapticsPlaysTheFallbackPreset) {
    plugin->SetRichHaptics(false);
    EXPECT_FALSE(Initialize());
    Play(HapticPreset::HeavyImpact);
    EXPECT_TRUE(plugin->Calls().empty()) << "no fallback chosen yet";

    Device().CallStatic(Plugin::SetFallbackPresetMethod, static_cast<std::int32_t>(HapticPreset::LightImpact));
    Play(HapticPreset::HeavyImpact);
    Play(HapticPreset::Warning);
    // Both requests, for different presets, turn into preset 4, the light impact. The earlier one
    // made without a fallback stays unrecorded.
    EXPECT_EQ(plugin->PlayedPresets(), (std::vector<std::int32_t>{4, 4}));
    EXPECT_DOUBLE_EQ(plugin->Calls().back().seconds, Plugin::PresetDuration(HapticPreset::LightImpact));
}

TEST_F(HapticsPluginTest, ConstantsEmphasisAndStopsAreRecordedInOrder) {
    Initialize();
    // Played before the clip level is lowered, so the amplitude stays 0.4, while the frequency of
    // 1.7 is cut to 1.0.
    Device().CallStatic(Plugin::PlayConstantMethod, 0.4, 1.7, 2.5);
    Device().CallStatic(Plugin::SetClipLevelMethod, 0.5);
    EXPECT_DOUBLE_EQ(Device().CallStatic<double>(Plugin::GetClipLevelMethod), 0.5);
    // The amplitude is multiplied by the clip level, 0.8 * 0.5 = 0.4, and the frequency of 0.3 is
    // left as it is.
    Device().CallStatic(Plugin::PlayEmphasisMethod, 0.8, 0.3);
    Device().CallStatic(Plugin::StopMethod);

    // Records that are not presets carry -1 as preset number, and an emphasis or a stop has a
    // duration of zero.
    const std::vector<HapticsCall> expected{{HapticsCall::Kind::Constant, -1, 0.4, 1.0, 2.5},
                                            {HapticsCall::Kind::Emphasis, -1, 0.4, 0.3, 0.0},
                                            {HapticsCall::Kind::Stop, -1, 0.0, 0.0, 0.0}};
    EXPECT_EQ(plugin->Calls(), expected) << "frequency limited to 1, emphasis scaled by the clip level";
}

TEST_F(HapticsPluginTest, BadPresetsAndDurationsAreRefused) {
    Initialize();
    // The nearest numbers outside the valid range of 0 to 8, one on each side.
    for (std::int32_t preset : {-1, 9}) {
        EXPECT_THROW(Device().CallStatic(Plugin::PlayPresetMethod, preset), JavaException) << preset;
        EXPECT_THROW((void)Device().CallStatic<double>(Plugin::GetPresetDurationMethod, preset), JavaException);
        EXPECT_THROW(Device().CallStatic(Plugin::SetFallbackPresetMethod, preset), JavaException);
    }
    EXPECT_THROW(Device().CallStatic(Plugin::PlayConstantMethod, 0.5, 0.5, -1.0), JavaException);
    EXPECT_THROW(Device().CallStatic(Plugin::PlayPresetMethod), JavaException);
    // A refused call throws before anything is recorded.
    EXPECT_TRUE(plugin->Calls().empty());
}

TEST_F(HapticsPluginTest, UninstalledPluginIsGoneFromTheBridge) {
    // Taken while the plugin is still installed, to show that an older handle stops working too.
    JavaClass device = Device();
    Plugin::Uninstall();
    EXPECT_FALSE(Android::JavaRuntime::FindClass(Plugin::EntryClassName));
    plugin.reset();
    EXPECT_THROW(device.CallStatic(Plugin::StopMethod), JavaException);
}

}  // namespace

}  // namespace HapticsPluginTests
