/*
 * Drives the device haptics through static Java calls made by method name, and keeps the player's
 * setting in a stored property. Initialization loads the setting, looks for the Java class and
 * starts it; deviceReady_ then decides whether later calls reach the device. Java exceptions from
 * these calls are caught and logged here, so callers never see them. Loops are routines on the
 * frame host, steered by loopActive_ and the service's lifetime.
 */
#include "game/services/HapticsControllerService.h"

#include <cstdint>
#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/events/ProjectEvents.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"

namespace Game {

namespace {

using Android::Plugins::HapticsPlugin;

// Lets a JavaException through, so each use sits inside a try block. R cannot be deduced and must
// be named when a result is expected, such as double for a preset's duration.
template <typename R = void, typename... Args>
R CallHaptics(std::string_view method, Args&&... arguments) {
    return Android::JavaClass(HapticsPlugin::EntryClassName).CallStatic<R>(method, std::forward<Args>(arguments)...);
}

void LogDeviceError(std::string_view method, const std::exception& error) {
    Halvoran::Log::Error("HapticsControllerService: the device haptics refused " + std::string(method) + ": " +
                         error.what());
}

// Does not test deviceReady_; its callers do that first. Catching here keeps one refused play from
// ending a running loop.
void PlayPreset(HapticsControllerService::HapticPreset preset) {
    try {
        CallHaptics(HapticsPlugin::PlayPresetMethod, static_cast<std::int32_t>(preset));
    } catch (const Android::JavaException& error) {
        LogDeviceError(HapticsPlugin::PlayPresetMethod, error);
    }
}

}  // namespace

// The base is built before the members, so the data service is copied out of the environment
// before the rest is moved away.
HapticsControllerService::HapticsControllerService(Environment environment)
    : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

// The template's body is visible only in this source file, so calls to it have to stay here.
template <typename... Args>
void HapticsControllerService::CallDevice(std::string_view method, Args&&... arguments) const {
    if (!deviceReady_) return;
    try {
        CallHaptics(method, std::forward<Args>(arguments)...);
    } catch (const Android::JavaException& error) {
        LogDeviceError(method, error);
    }
}

void HapticsControllerService::InitializeWithData() {
    // "Settings/Haptics Config" holds no values, so there is nothing to read from it.
    const auto& data = DataService();
    hapticsEnabled_ = data->GetProperty<bool>(HapticsEnabledKey, true, data->DefaultLocalContainerKey());
    // Cleared first, so that a repeated initialization that fails does not keep the earlier true.
    deviceReady_ = false;
    if (!Android::JavaRuntime::FindClass(HapticsPlugin::EntryClassName)) {
        Halvoran::Log::Warning("HapticsControllerService: this device has no haptics; nothing will vibrate.");
    } else {
        try {
            (void)CallHaptics<bool>(HapticsPlugin::InitializeMethod);
            // Reached only if the call did not throw. Otherwise the flag stays false and every
            // later CallDevice returns at once.
            deviceReady_ = true;
        } catch (const Android::JavaException& error) {
            LogDeviceError(HapticsPlugin::InitializeMethod, error);
        }
    }
    // The stored choice holds before anything vibrates.
    ActivateHaptics(hapticsEnabled_->Value(), false);
    CallDevice(HapticsPlugin::SetFallbackPresetMethod, static_cast<std::int32_t>(HapticPreset::LightImpact));
}

void HapticsControllerService::OnDeinitialize() {
    DataRequiredService::OnDeinitialize();
    if (loopActive_) StopHaptics();
}

bool HapticsControllerService::HapticsEnabled() const { return hapticsEnabled_ && hapticsEnabled_->Value(); }

void HapticsControllerService::ActivateHaptics(bool enabled, bool saveData) {
    // The setting changes even on a device without haptics; only the device call below is skipped
    // there.
    if (hapticsEnabled_) hapticsEnabled_->SetValue(enabled);
    CallDevice(HapticsPlugin::SetHapticsActiveMethod, enabled);
    if (!saveData) return;
    // The save systems hear it on the application's one bus.
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus))
        bus->Fire(std::make_shared<DataSaveAllRequestEvent>());
}

void HapticsControllerService::PlayHapticPreset(HapticPreset preset) {
    if (deviceReady_) PlayPreset(preset);
}

void HapticsControllerService::PlayHapticPresetInLoop(HapticPreset preset, float additionalDelay) {
    if (!deviceReady_) return;
    double duration = 0.0;
    try {
        // Asked for before loopActive_ is set, so a refusal starts no loop and leaves one already
        // running alone.
        duration = CallHaptics<double>(HapticsPlugin::GetPresetDurationMethod, static_cast<std::int32_t>(preset));
    } catch (const Android::JavaException& error) {
        LogDeviceError(HapticsPlugin::GetPresetDurationMethod, error);
        return;
    }
    loopActive_ = true;
    // A preset of 0.3 seconds with an additional delay of 0.2 starts again every 0.5 seconds.
    const double period = duration + static_cast<double>(additionalDelay);
    const auto& host = environment_.frameHost;
    if (!host) {
        PlayPreset(preset);
        return;
    }
    // A second call adds another routine beside the first. Both watch the same flag, so one
    // StopHaptics ends both.
    host->StartRoutine(LoopHaptics(lifetime_.Token(), period, preset));
}

Halvoran::Routine HapticsControllerService::LoopHaptics(Halvoran::LifetimeToken service, double period,
                                                        HapticPreset preset) {
    // The token is tested first because loopActive_ belongs to the service: once the service is
    // gone, the short circuit keeps the routine from reading it. Token, period and preset are
    // copies held by the routine.
    while (service.IsAlive() && loopActive_) {
        PlayPreset(preset);
        co_await Halvoran::WaitForSeconds(period);
    }
}

void HapticsControllerService::PlayHapticPresetInLoop(float amplitude, float frequency, float duration) {
    CallDevice(HapticsPlugin::PlayConstantMethod, static_cast<double>(amplitude), static_cast<double>(frequency),
               static_cast<double>(duration));
}

void HapticsControllerService::PlayEmphasis(float amplitude, float frequency) {
    CallDevice(HapticsPlugin::PlayEmphasisMethod, static_cast<double>(amplitude), static_cast<double>(frequency));
}

void HapticsControllerService::SetHapticClipLevel(float level) {
    CallDevice(HapticsPlugin::SetClipLevelMethod, static_cast<double>(level));
}

void HapticsControllerService::StopHaptics() {
    loopActive_ = false;
    CallDevice(HapticsPlugin::StopMethod);
}

}  // namespace Game
