#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/routines/Routine.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/BusSource.h"
#include "platform/android/plugins/HapticsPlugin.h"

namespace Game {

// The device's vibration: one-shot presets, presets repeated until stopped, constant
// vibrations and emphasis pulses, and the player's vibration setting, kept on the device (the
// default local container). It talks to the device haptics through the Android bridge; a
// device without them is noted once in the log and the service then plays nothing.
class HapticsControllerService : public Services::DataRequiredService {
public:
    using HapticPreset = Android::Plugins::HapticPreset;

    static constexpr const char* HapticsEnabledKey = "Game-hapticsEnabledLocal";

    // Its partners, as the registration entry takes them from Core when the service is made.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // None: a loop plays its preset once.
        std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
        // The application's one bus, asked for at each event: a service lives outside every
        // cascade and starts before the project makes the bus. None: nothing is fired.
        Dalvo::BusSource projectBus;
    };

    explicit HapticsControllerService(Environment environment);

    // The stored setting; false while it is not loaded.
    bool HapticsEnabled() const;
    // Stores the setting and switches the device's haptics; with saveData a save is requested
    // on the project bus, so that the setting outlives the run.
    void ActivateHaptics(bool enabled, bool saveData);

    void PlayHapticPreset(HapticPreset preset);
    // Plays the preset again and again, each time after its own duration plus additionalDelay
    // seconds of game time (slow motion stretches it), until StopHaptics.
    void PlayHapticPresetInLoop(HapticPreset preset, float additionalDelay);
    // One constant vibration of that amplitude and frequency for duration seconds (no loop).
    void PlayHapticPresetInLoop(float amplitude, float frequency, float duration);
    // One pulse, its amplitude scaled by the clip level.
    void PlayEmphasis(float amplitude, float frequency);
    void SetHapticClipLevel(float level);
    // Ends every loop at its next turn and stops what plays.
    void StopHaptics();
    bool IsLoopActive() const { return loopActive_; }

protected:
    void InitializeWithData() override;
    void OnDeinitialize() override;

private:
    // The loop runs on the frame host, which may outlive the service: it ends by itself then.
    Halvoran::Routine LoopHaptics(Halvoran::LifetimeToken service, double period, HapticPreset preset);
    template <typename... Args>
    void CallDevice(std::string_view method, Args&&... arguments) const;

    Environment environment_;
    std::shared_ptr<Halvoran::SmartProperty<bool>> hapticsEnabled_;
    bool loopActive_ = false;
    bool deviceReady_ = false;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
