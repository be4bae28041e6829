#include "platform/android/plugins/HapticsPlugin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"

namespace Android::Plugins {

namespace {


std::shared_ptr<HapticsPlugin> Alive(const std::weak_ptr<HapticsPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the haptics plug-in is gone");
    return alive;
}

const JavaValue& Argument(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size())
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes " +
                            std::to_string(index + 1) + " or more arguments");
    return args[index];
}

std::int32_t PresetArgument(const JavaArgs& args, std::string_view method) {
    const auto preset = Argument(args, 0, method).As<std::int32_t>();
    if (preset < 0 || preset >= HapticsPlugin::PresetCount)
        throw JavaException("java.lang.IllegalArgumentException: no haptic preset " + std::to_string(preset));
    return preset;
}

// The device takes levels from 0 to 1 and quietly limits anything else.
double Level(const JavaArgs& args, std::size_t index, std::string_view method) {
    const double value = Argument(args, index, method).As<double>();
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

}  // namespace

std::shared_ptr<HapticsPlugin> HapticsPlugin::Install() {
    std::shared_ptr<HapticsPlugin> plugin(new HapticsPlugin());
    plugin->DefineClass();
    InstalledPlugin<HapticsPlugin>::Exchange(plugin);
    return plugin;
}

void HapticsPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<HapticsPlugin>::Exchange(nullptr);
}

std::shared_ptr<HapticsPlugin> HapticsPlugin::Installed() {
    return InstalledPlugin<HapticsPlugin>::Get();
}

void HapticsPlugin::DefineClass() {
    auto entry = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<HapticsPlugin> weak = weak_from_this();

    entry->DefineMethod(std::string(InitializeMethod), [weak](const JavaArgs&) {
        auto alive = Alive(weak);
        std::lock_guard lock(alive->mutex_);
        if (!alive->initialized_) {
            alive->initialized_ = true;
            alive->active_ = true;
            alive->clipLevel_ = 1.0;
        }
        return JavaValue(alive->rich_);
    });
    entry->DefineMethod(std::string(SetHapticsActiveMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        const bool active = Argument(args, 0, SetHapticsActiveMethod).As<bool>();
        std::lock_guard lock(alive->mutex_);
        alive->active_ = active;
        return JavaValue();
    });
    entry->DefineMethod(std::string(IsHapticsActiveMethod), [weak](const JavaArgs&) {
        return JavaValue(Alive(weak)->IsActive());
    });
    entry->DefineMethod(std::string(PlayPresetMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        HapticsCall call;
        call.kind = HapticsCall::Kind::Preset;
        call.preset = PresetArgument(args, PlayPresetMethod);
        std::lock_guard lock(alive->mutex_);
        alive->Play(call);
        return JavaValue();
    });
    entry->DefineMethod(std::string(GetPresetDurationMethod), [weak](const JavaArgs& args) {
        (void)Alive(weak);
        return JavaValue(PresetDurations[static_cast<std::size_t>(PresetArgument(args, GetPresetDurationMethod))]);
    });
    entry->DefineMethod(std::string(PlayConstantMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        HapticsCall call;
        call.kind = HapticsCall::Kind::Constant;
        call.amplitude = Level(args, 0, PlayConstantMethod);
        call.frequency = Level(args, 1, PlayConstantMethod);
        call.seconds = Argument(args, 2, PlayConstantMethod).As<double>();
        if (!std::isfinite(call.seconds) || call.seconds < 0.0)
            throw JavaException("java.lang.IllegalArgumentException: a vibration lasts 0 seconds or more");
        std::lock_guard lock(alive->mutex_);
        alive->Play(call);
        return JavaValue();
    });
    entry->DefineMethod(std::string(PlayEmphasisMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        HapticsCall call;
        call.kind = HapticsCall::Kind::Emphasis;
        call.amplitude = Level(args, 0, PlayEmphasisMethod);
        call.frequency = Level(args, 1, PlayEmphasisMethod);
        std::lock_guard lock(alive->mutex_);
        call.amplitude *= alive->clipLevel_;
        alive->Play(call);
        return JavaValue();
    });
    entry->DefineMethod(std::string(SetClipLevelMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        const double level = Level(args, 0, SetClipLevelMethod);
        std::lock_guard lock(alive->mutex_);
        alive->clipLevel_ = level;
        return JavaValue();
    });
    entry->DefineMethod(std::string(GetClipLevelMethod), [weak](const JavaArgs&) {
        return JavaValue(Alive(weak)->ClipLevel());
    });
    entry->DefineMethod(std::string(SetFallbackPresetMethod), [weak](const JavaArgs& args) {
        auto alive = Alive(weak);
        const auto preset = PresetArgument(args, SetFallbackPresetMethod);
        std::lock_guard lock(alive->mutex_);
        alive->fallback_ = preset;
        return JavaValue();
    });
    entry->DefineMethod(std::string(StopMethod), [weak](const JavaArgs&) {
        auto alive = Alive(weak);
        std::lock_guard lock(alive->mutex_);
        alive->calls_.push_back(HapticsCall{});
        return JavaValue();
    });
}

void HapticsPlugin::Play(HapticsCall call) {
    if (!initialized_ || !active_) return;
    if (call.kind == HapticsCall::Kind::Preset) {
        if (!rich_) {
            if (!fallback_) return;
            call.preset = *fallback_;
        }
        call.seconds = PresetDurations[static_cast<std::size_t>(call.preset)];
    }
    calls_.push_back(call);
}

void HapticsPlugin::SetRichHaptics(bool rich) {
    std::lock_guard lock(mutex_);
    rich_ = rich;
}

bool HapticsPlugin::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool HapticsPlugin::IsActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

double HapticsPlugin::ClipLevel() const {
    std::lock_guard lock(mutex_);
    return clipLevel_;
}

std::optional<std::int32_t> HapticsPlugin::FallbackPreset() const {
    std::lock_guard lock(mutex_);
    return fallback_;
}

std::vector<HapticsCall> HapticsPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::int32_t> HapticsPlugin::PlayedPresets() const {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t> presets;
    for (const auto& call : calls_)
        if (call.kind == HapticsCall::Kind::Preset) presets.push_back(call.preset);
    return presets;
}

void HapticsPlugin::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace Android::Plugins
