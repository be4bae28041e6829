#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
enum class AudioVelocityUpdateMode { Auto = 0, Fixed = 1, Dynamic = 2 };
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// A component that plays one clip at a time. Playback is simulated by the mixer
// (SimulatedMixer): once per frame the position of every playing source advances by the
// unscaled frame time times its pitch, so a clip ends when its length has passed (a looping one
// wraps). A source started during a frame first advances in the next one. While the
// application is paused every playing source is halted (IsPlaying is false, the position
// stays) and it goes on when the application resumes. Disabling the component or its object
// stops it. Main thread only.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // Sources created since the process started: what pooling is measured by.
    static std::int64_t CreatedCount();

    const Ref<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the source and puts the position at the start.
    void SetClip(Ref<AudioClip> clip);

    // Starts from the current position (from the start after a stop or the end). Nothing
    // without a clip, or while the component is not active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing, not paused, and not halted by an application pause.
    bool IsPlaying() const;
    // Started and not stopped or ended; a paused or halted source still counts.
    bool IsStarted() const { return state_ != State::Stopped; }

    // Seconds; 0 without a clip. Setting clamps to the clip.
    float Time() const;
    void SetTime(float seconds);
    int TimeSamples() const;
    void SetTimeSamples(int samples);

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [-3, 3]
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }

    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);  // clamped to [0, 1]
    bool Spatialize() const { return spatialize_; }
    void SetSpatialize(bool value) { spatialize_ = value; }
    bool BypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool value) { bypassEffects_ = value; }
    bool BypassListenerEffects() const { return bypassListenerEffects_; }
    void SetBypassListenerEffects(bool value) { bypassListenerEffects_ = value; }
    bool BypassReverbZones() const { return bypassReverbZones_; }
    void SetBypassReverbZones(bool value) { bypassReverbZones_ = value; }
    int Priority() const { return priority_; }
    void SetPriority(int value);  // clamped to [0, 256]
    float PanStereo() const { return panStereo_; }
    void SetPanStereo(float value);  // clamped to [-1, 1]
    float ReverbZoneMix() const { return reverbZoneMix_; }
    void SetReverbZoneMix(float value);  // clamped to [0, 1.1]
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float value);  // clamped to [0, 5]
    float Spread() const { return spread_; }
    void SetSpread(float value);  // clamped to [0, 360]
    AudioRolloffMode RolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float value);  // 0 or more
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float value);  // not below MinDistance
    AudioVelocityUpdateMode VelocityUpdateMode() const { return velocityUpdateMode_; }
    void SetVelocityUpdateMode(AudioVelocityUpdateMode mode) { velocityUpdateMode_ = mode; }

    const Ref<AudioMixerGroup>& OutputAudioMixerGroup() const { return outputGroup_; }
    void SetOutputAudioMixerGroup(Ref<AudioMixerGroup> group) { outputGroup_ = std::move(group); }

    // The volume the listener hears: 0 when muted, else the volume.
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    // Magnitudes of the frequency bands of the samples around the position, from the given
    // channel (out of range: the first). The length must be a power of two from 64 to 8192;
    // otherwise, or without a clip or samples, the array is zeroed.
    void GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class SimulatedMixer;

    enum class State { Stopped, Playing, Paused };

    // The mixer's per-frame step.
    void Advance(double seconds, std::int64_t frame);

    Ref<AudioClip> clip_;
    State state_ = State::Stopped;
    double position_ = 0.0;  // seconds into the clip
    std::int64_t startedFrame_ = -1;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    float spatialBlend_ = 0.0f;
    bool spatialize_ = false;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;
    int priority_ = 128;
    float panStereo_ = 0.0f;
    float reverbZoneMix_ = 1.0f;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioVelocityUpdateMode velocityUpdateMode_ = AudioVelocityUpdateMode::Auto;
    Ref<AudioMixerGroup> outputGroup_;
};

}  // namespace Engine
