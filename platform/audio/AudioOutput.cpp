/*
 * Mixes the current voices into a stereo float stream for an SDL device, or refuses to open when
 * the build leaves that out. The main thread hands over a fresh list of voices through Submit, and
 * SDL's audio thread reads it in Fill; the two share one Device, whose lock guards the list. Open
 * must succeed before Submit has an effect, and Close undoes both the device and the subsystem
 * start.
 */
#include "platform/audio/AudioOutput.h"

#if defined(HALVORAN_AUDIO_OUTPUT_SDL)

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine/Debug.h"

namespace Engine {
namespace {

constexpr int DeviceRate = 48000;

// What the device thread reads: a copy of each voice's samples position and gain, taken on the
// main thread at each submission. The clips stay alive through their shared owners.
struct DeviceVoice {
    // Keeps the raw clip pointer below valid while the audio thread reads it, even if the source
    // changes its clip meanwhile.
    std::shared_ptr<const Object> owner;
    const AudioClip* clip = nullptr;
    double position = 0.0;  // seconds
    float gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
};

struct Device {
    SDL_AudioDeviceID id = 0;
    std::mutex lock;
    std::vector<DeviceVoice> voices;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Runs on SDL's audio thread. Silence is written first, then each voice is added on top, so an
// empty list gives a quiet buffer.
void Fill(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    std::fill(out, out + frames * 2, 0.0f);
    Device& device = TheDevice();
    std::lock_guard guard(device.lock);
    for (auto& voice : device.voices) {
        const AudioClip& clip = *voice.clip;
        const auto& data = clip.Data();
        if (data.empty()) continue;
        // Seconds per output frame, so clips of another rate need no conversion: 44100 Hz at pitch
        // 1 moves 0.91875 clip frames each time.
        const double step = voice.pitch / DeviceRate;
        const double length = clip.Length();
        for (int i = 0; i < frames; ++i) {
            if (voice.position < 0.0 || voice.position >= length) {
                if (!voice.loop) break;
                // The second fmod handles backward play: with length 2, -0.5 becomes 1.5, and 2.25
                // becomes 0.25.
                voice.position = std::fmod(std::fmod(voice.position, length) + length, length);
            }
            const auto frame = static_cast<std::size_t>(voice.position * clip.Frequency());
            const auto channels = static_cast<std::size_t>(clip.Channels());
            // Rounding can put a position just under the end on the frame after the last, hence
            // the min.
            const float left = data[std::min(frame, static_cast<std::size_t>(clip.Samples() - 1)) * channels];
            const float right = channels > 1 ? data[std::min(frame, static_cast<std::size_t>(clip.Samples() - 1)) * channels + 1] : left;
            out[2 * i] = std::clamp(out[2 * i] + left * voice.gain, -1.0f, 1.0f);
            out[2 * i + 1] = std::clamp(out[2 * i + 1] + right * voice.gain, -1.0f, 1.0f);
            voice.position += step;
        }
    }
}

}  // namespace

bool AudioOutput::IsAvailable() { return true; }

bool AudioOutput::Open() {
    Device& device = TheDevice();
    if (device.id != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Unable to start the sound output: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = DeviceRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Fill;
    // No format changes are allowed, so SDL converts if needed and Fill can rely on stereo floats
    // at DeviceRate.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device.id == 0) {
        Debug::LogError(std::string("Unable to open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

void AudioOutput::Close() {
    Device& device = TheDevice();
    if (device.id == 0) return;
    // Waits for a running Fill, which may want the lock, so the lock must not be held here.
    SDL_CloseAudioDevice(device.id);
    device.id = 0;
    {
        std::lock_guard guard(device.lock);
        device.voices.clear();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::IsOpen() { return TheDevice().id != 0; }

void AudioOutput::Submit(const std::vector<SimulatedMixer::Voice>& voices) {
    Device& device = TheDevice();
    if (device.id == 0) return;
    std::vector<DeviceVoice> next;
    for (const auto& voice : voices) {
        AudioSource* source = voice.source.Get();
        if (!source || !source->Clip()) continue;
        DeviceVoice entry;
        entry.owner = source->Clip()->shared_from_this();
        entry.clip = source->Clip().Get();
        entry.position = voice.time;
        entry.gain = voice.volume;
        entry.pitch = voice.pitch;
        entry.loop = voice.loop;
        next.push_back(std::move(entry));
    }
    std::lock_guard guard(device.lock);
    device.voices = std::move(next);
}

}  // namespace Engine

#else

namespace Engine {

bool AudioOutput::IsAvailable() { return false; }
bool AudioOutput::Open() { return false; }
void AudioOutput::Close() {}
bool AudioOutput::IsOpen() { return false; }
void AudioOutput::Submit(const std::vector<SimulatedMixer::Voice>&) {}

}  // namespace Engine

#endif
