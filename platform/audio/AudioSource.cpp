/*
 * Simulates the playback of one clip as a state and a position in seconds, with no sound made
 * here. The constructor registers the source with SimulatedMixer, whose frame step calls Advance
 * to move the position, wrap it or stop the source. Play, Pause, UnPause and Stop only change the
 * state and position that Advance and the getters read. GetSpectrumData computes its bands from
 * the clip's samples at that same position.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

std::int64_t& CreatedSources() {
    static std::int64_t count = 0;
    return count;
}

// Positions are kept in double; the clip's float length would end a clip a frame late when the
// frames' sum lands just below it.
double LengthOf(const AudioClip& clip) { return static_cast<double>(clip.Samples()) / clip.Frequency(); }

// std::clamp would pass NaN through, so NaN is turned into the lower bound first.
float Clamp(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

// Here x runs from 0 at the first sample to 1 at the last, so n must be at least 2; Triangle gives
// 0 at both ends and nearly 1 in the middle.
float WindowWeight(FFTWindow window, std::size_t i, std::size_t n) {
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    constexpr double tau = 2.0 * std::numbers::pi;
    switch (window) {
        case FFTWindow::Triangle:
            return static_cast<float>(1.0 - std::abs(2.0 * x - 1.0));
        case FFTWindow::Hamming:
            return static_cast<float>(0.54 - 0.46 * std::cos(tau * x));
        case FFTWindow::Hanning:
            return static_cast<float>(0.5 - 0.5 * std::cos(tau * x));
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(tau * x) + 0.08 * std::cos(2.0 * tau * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2.0 * tau * x) -
                                      0.01168 * std::cos(3.0 * tau * x));
        case FFTWindow::Rectangular:
            break;
    }
    return 1.0f;
}

// In-place radix-2 transform; the length is a power of two.
void FourierTransform(std::vector<std::complex<double>>& values) {
    const std::size_t n = values.size();
    // Puts the values in bit-reversed order, with j counting as i does but from the top bit: for n
    // = 8, i = 1 gives j = 4 and i = 3 gives j = 6. The test i < j swaps each pair once; a second
    // swap would undo it.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    // Each pass joins neighbouring halves into transforms of twice the size, which works only on
    // the reordered values.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto even = values[start + k];
                const auto odd = values[start + k + length / 2] * w;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

}  // namespace

AudioSource::AudioSource() {
    // The count is not lowered on destruction, so reusing a source leaves it unchanged.
    ++CreatedSources();
    SimulatedMixer::Register(this);
}

AudioSource::~AudioSource() { SimulatedMixer::Unregister(this); }

std::int64_t AudioSource::CreatedCount() { return CreatedSources(); }

void AudioSource::Awake() {
    // Checked once here: a clip set after Awake needs its own call to Play.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // Setting the clip already held leaves playback running, while an empty one still goes on to
    // Stop.
    if (clip == clip_ && clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    // A position chosen with SetTime while stopped is kept. Play on a paused source resumes it
    // where it was.
    if (state_ == State::Stopped) position_ = std::clamp(position_, 0.0, LengthOf(*clip_));
    state_ = State::Playing;
    startedFrame_ = Time::FrameCount();
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    // Has no effect on a stopped source. Unlike Play it leaves startedFrame_ alone, so the source
    // can advance in the same frame.
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0.0;
}

// The state stays Playing through an application pause, so playback goes on afterwards without
// another call.
bool AudioSource::IsPlaying() const { return state_ == State::Playing && !PlayerLoop::IsApplicationPaused(); }

float AudioSource::Time() const { return clip_ ? static_cast<float>(position_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, LengthOf(*clip_));
}

int AudioSource::TimeSamples() const {
    if (!clip_) return 0;
    // The small addition makes a value from SetTimeSamples read back unchanged when the division
    // and multiplication land just below a whole number; min keeps it within the clip.
    return std::min(clip_->Samples(), static_cast<int>(std::floor(position_ * clip_->Frequency() + 1e-6)));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    position_ = static_cast<double>(std::clamp(samples, 0, clip_->Samples())) / clip_->Frequency();
}

void AudioSource::SetVolume(float volume) { volume_ = Clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { pitch_ = Clamp(pitch, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float value) { spatialBlend_ = Clamp(value, 0.0f, 1.0f); }
void AudioSource::SetPriority(int value) { priority_ = std::clamp(value, 0, 256); }
void AudioSource::SetPanStereo(float value) { panStereo_ = Clamp(value, -1.0f, 1.0f); }
void AudioSource::SetReverbZoneMix(float value) { reverbZoneMix_ = Clamp(value, 0.0f, 1.1f); }
void AudioSource::SetDopplerLevel(float value) { dopplerLevel_ = Clamp(value, 0.0f, 5.0f); }
void AudioSource::SetSpread(float value) { spread_ = Clamp(value, 0.0f, 360.0f); }
void AudioSource::SetMinDistance(float value) { minDistance_ = std::max(0.0f, std::isnan(value) ? 0.0f : value); }
void AudioSource::SetMaxDistance(float value) { maxDistance_ = std::max(minDistance_, std::isnan(value) ? 0.0f : value); }

void AudioSource::Advance(double seconds, std::int64_t frame) {
    if (state_ != State::Playing || !clip_ || PlayerLoop::IsApplicationPaused()) return;
    if (frame == startedFrame_) return;  // started during this frame: it is heard from the next
    const double length = LengthOf(*clip_);
    // A clip without length would make the fmod below divide by zero and leave a NaN position.
    if (length <= 0.0) {
        Stop();
        return;
    }
    position_ += seconds * pitch_;
    if (position_ >= length || position_ < 0.0) {
        if (loop_) {
            // The remainder keeps its sign: with length 2, 2.2 wraps to 0.2, while backward play
            // to -0.1 needs the length added and gives 1.9.
            position_ = std::fmod(position_, length);
            if (position_ < 0.0) position_ += length;
        } else {
            // Stopping also resets the position, so Time reads 0 after the end, not the clip's
            // length.
            Stop();
        }
    }
}

void AudioSource::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) const {
    std::fill(samples.begin(), samples.end(), 0.0f);
    const std::size_t n = samples.size() * 2;
    // A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64.
    const bool powerOfTwo = samples.size() >= 64 && samples.size() <= 8192 && (samples.size() & (samples.size() - 1)) == 0;
    if (!powerOfTwo || !clip_ || clip_->Data().empty()) return;
    const int channels = clip_->Channels();
    if (channel < 0 || channel >= channels) channel = 0;
    const auto& data = clip_->Data();
    const std::size_t frames = static_cast<std::size_t>(clip_->Samples());
    const std::size_t start = static_cast<std::size_t>(TimeSamples());
    std::vector<std::complex<double>> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Reading past the last frame continues from the first, whether or not the source loops.
        const std::size_t frameIndex = (start + i) % std::max<std::size_t>(frames, 1);
        const float sample = data[frameIndex * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        values[i] = sample * WindowWeight(window, i, n) * EffectiveVolume();
    }
    FourierTransform(values);
    // Real input mirrors its spectrum, so the first half is enough. Dividing by half the transform
    // size brings a full-scale sine that falls exactly on a band, unwindowed at volume 1, to about
    // 1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(std::abs(values[i]) / static_cast<double>(samples.size()));
}

}  // namespace Engine
