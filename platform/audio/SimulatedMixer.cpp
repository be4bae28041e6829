#include "platform/audio/SimulatedMixer.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

// Every live source in creation order. Sources enter in their constructor and leave in their
// destructor, so a world reset (which drops objects without callbacks) leaves nothing stale.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

void EnsureFrameHook() {
    static const bool hooked = [] {
        // The mixer belongs to the process, like the engine's other subsystems: the hook stays.
        PlayerLoop::AddFrameHook(FramePhase::AfterLateUpdate, [] { SimulatedMixer::Step(Time::UnscaledDeltaTime()); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

void SimulatedMixer::Register(AudioSource* source) {
    EnsureFrameHook();
    Sources().push_back(source);
}

void SimulatedMixer::Unregister(AudioSource* source) { std::erase(Sources(), source); }

void SimulatedMixer::Step(double seconds) {
    const std::int64_t frame = Time::FrameCount();
    // Advancing changes no membership, so the live list can be walked directly.
    for (AudioSource* source : Sources()) source->Advance(seconds, frame);
    if (AudioOutput::IsOpen()) AudioOutput::Submit(Voices());
}

std::vector<SimulatedMixer::Voice> SimulatedMixer::Voices() {
    std::vector<Voice> voices;
    for (AudioSource* source : Sources()) {
        if (source->IsDestroyed() || !source->IsPlaying()) continue;
        Voice voice;
        voice.source = Ref<AudioSource>::From(source);
        voice.objectName = source->Name();
        voice.clipName = source->Clip() ? source->Clip()->Name() : std::string();
        voice.mixerGroup = source->OutputAudioMixerGroup() ? source->OutputAudioMixerGroup()->Name() : std::string();
        voice.volume = source->EffectiveVolume();
        voice.time = source->Time();
        voice.pitch = source->Pitch();
        voice.loop = source->Loop();
        voices.push_back(std::move(voice));
    }
    return voices;
}

bool SimulatedMixer::IsPlaying(const std::string& clipName) {
    const auto voices = Voices();
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& voice) { return voice.clipName == clipName; });
}

float SimulatedMixer::VolumeOf(const std::string& clipName) {
    for (const auto& voice : Voices())
        if (voice.clipName == clipName) return voice.volume;
    return 0.0f;
}

}  // namespace Engine
