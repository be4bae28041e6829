#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The formats a clip can be asked for; Unknown lets the decoder look at the bytes.
enum class AudioType { Unknown, MPEG, OggVorbis, WAV, AIFF, MOD, IT, S3M, XM };

// Decoded sound data in memory: interleaved float samples in [-1, 1]. Clips are assets: the
// engine keeps them until they are destroyed, across scene changes and world resets. Main thread
// only.
class AudioClip final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    AudioClip(CreationKey, std::string name, int samples, int channels, int frequency, std::vector<float> data);

    // A silent clip of that many sample frames; none for a channel count or rate below 1 or a
    // negative length.
    static Ref<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    // A clip decoded from WAV, AIFF, Ogg, FLAC or MP3 bytes; none for anything else (tracker
    // modules included) and for damaged data.
    static Ref<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);

    // Seconds.
    float Length() const;
    // Sample frames per channel.
    int Samples() const { return samples_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<float>& Data() const { return data_; }

    // Releases the decoded samples; the clip keeps its length and format, and plays silence.
    void UnloadAudioData();
    bool IsDataLoaded() const { return dataLoaded_; }

private:
    int samples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    bool dataLoaded_ = true;
};

}  // namespace Engine
