#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

// The device's haptic presets, by the numbers the plug-in takes.
enum class HapticPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// One vibration the device played, or a stop.
struct HapticsCall {
    enum class Kind { Preset, Constant, Emphasis, Stop };

    Kind kind = Kind::Stop;
    // The preset that played (the fallback one on a device without rich haptics); -1 otherwise.
    std::int32_t preset = -1;
    double amplitude = 0.0;
    double frequency = 0.0;
    // How long it vibrates: the preset's own duration, or the constant vibration's.
    double seconds = 0.0;

    friend bool operator==(const HapticsCall&, const HapticsCall&) = default;
};

// Stand-in of the device haptics plug-in, reached through the Android bridge as static methods
// of its entry class:
//   initialize()                               -> boolean: whether the device has rich haptics
//   setHapticsActive(boolean), isHapticsActive() (on after initialize)
//   playPreset(int preset)                      (0..8, HapticPreset)
//   getPresetDuration(int preset)               -> double seconds
//   playConstant(double amplitude, double frequency, double seconds)
//   playEmphasis(double amplitude, double frequency)   (the amplitude is scaled by the clip level)
//   setClipLevel(double), getClipLevel()        (0..1, 1 after initialize)
//   setFallbackPreset(int preset)               (what a device without rich haptics plays for
//                                                every preset; none: it plays nothing)
//   stop()
// Amplitudes and frequencies are limited to 0..1. Before initialize, and while haptics are
// switched off, play requests are ignored, as the device does; a preset outside 0..8 or a
// negative duration is an IllegalArgumentException. Tests and the driver read what was played.
class HapticsPlugin : public std::enable_shared_from_this<HapticsPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.haptics.DeviceHaptics";

    static constexpr std::string_view InitializeMethod = "initialize";
    static constexpr std::string_view SetHapticsActiveMethod = "setHapticsActive";
    static constexpr std::string_view IsHapticsActiveMethod = "isHapticsActive";
    static constexpr std::string_view PlayPresetMethod = "playPreset";
    static constexpr std::string_view GetPresetDurationMethod = "getPresetDuration";
    static constexpr std::string_view PlayConstantMethod = "playConstant";
    static constexpr std::string_view PlayEmphasisMethod = "playEmphasis";
    static constexpr std::string_view SetClipLevelMethod = "setClipLevel";
    static constexpr std::string_view GetClipLevelMethod = "getClipLevel";
    static constexpr std::string_view SetFallbackPresetMethod = "setFallbackPreset";
    static constexpr std::string_view StopMethod = "stop";

    static constexpr std::int32_t PresetCount = 9;
    // Seconds each preset vibrates, by preset number.
    static constexpr std::array<double, PresetCount> PresetDurations{0.02, 0.25, 0.3, 0.4, 0.04, 0.07, 0.1, 0.03, 0.12};
    static double PresetDuration(HapticPreset preset) { return PresetDurations[static_cast<std::size_t>(preset)]; }

    // Puts a new plug-in under its entry class, replacing one installed before.
    static std::shared_ptr<HapticsPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<HapticsPlugin> Installed();

    // The device: whether it has rich haptics (true unless set otherwise before initialize).
    void SetRichHaptics(bool rich);

    bool IsInitialized() const;
    bool IsActive() const;
    double ClipLevel() const;
    std::optional<std::int32_t> FallbackPreset() const;
    // Everything played and every stop, in order.
    std::vector<HapticsCall> Calls() const;
    // The presets played, in order.
    std::vector<std::int32_t> PlayedPresets() const;
    void ClearCalls();

private:
    HapticsPlugin() = default;
    void DefineClass();
    // Plays the call when the device would; under the lock.
    void Play(HapticsCall call);

    mutable std::mutex mutex_;
    bool rich_ = true;
    bool initialized_ = false;
    bool active_ = false;
    double clipLevel_ = 1.0;
    std::optional<std::int32_t> fallback_;
    std::vector<HapticsCall> calls_;
};

}  // namespace Android::Plugins
