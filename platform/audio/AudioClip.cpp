/*
 * Creates silent clips and decodes sound bytes held in memory into interleaved float samples.
 * Decode wraps the bytes in a MemoryFile and hands libsndfile a table of callbacks that read, seek
 * and tell on it, then checks the reported format before allocating. Both ways of making a clip
 * register it through KeepAsset and return an empty Ref on input they refuse.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// libsndfile reads through these callbacks, so a clip decodes from memory the same way whether
// its bytes came from a file, a download or a bundle.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must stay in place until decoding ends, which happens
    // within Decode.
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

// An offset from the start needs no branch, as the target begins as the offset itself. Example: in
// 100 bytes, SEEK_END with -10 lands on 90. Landing on 100, the end, is allowed; 101 returns -1
// and leaves the position unchanged.
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target = file->position + offset;
    if (whence == SEEK_END) target = size + offset;
    if (target < 0 || target > size) return -1;
    file->position = target;
    return target;
}

// Gives fewer bytes than asked near the end: at position 96 of 100, a request for 16 copies 4, and
// the next one returns 0.
sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    const sf_count_t available = std::max<sf_count_t>(0, size - file->position);
    const sf_count_t taken = std::min(count, available);
    if (taken > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<std::size_t>(taken));
    file->position += taken;
    return taken;
}

// Fills the write slot of the callback table; the handle is opened for reading only.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// A decoded clip larger than this is refused rather than taking the memory: an hour of
// 48 kHz stereo.
constexpr sf_count_t MaximumSampleValues = sf_count_t{48000} * 2 * 3600;

}  // namespace

// Checks nothing itself. CreationKey is private, so only Create and Decode can get here, and they
// make sure channels and frequency are at least 1.
AudioClip::AudioClip(CreationKey, std::string name, int samples, int channels, int frequency, std::vector<float> data)
    : Object(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency), data_(std::move(data)) {}

Ref<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    if (samples < 0 || channels < 1 || frequency < 1) return {};
    // Widens before multiplying, since the product can exceed int: 2,000,000,000 frames in stereo
    // are 4,000,000,000 values.
    std::vector<float> data(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f);
    return KeepAsset(std::make_shared<AudioClip>(CreationKey{}, std::move(name), samples, channels, frequency,
                                                 std::move(data)));
}

Ref<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) return {};
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* handle = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!handle) return {};
    Ref<AudioClip> clip;
    // The frame count is bounded by int first, because the clip stores it as one; that also keeps
    // the following product within 64 bits.
    if (info.channels >= 1 && info.samplerate >= 1 && info.frames >= 0 && info.frames <= std::numeric_limits<int>::max() &&
        info.frames * info.channels <= MaximumSampleValues) {
        std::vector<float> data(static_cast<std::size_t>(info.frames * info.channels));
        // Some decoders (MP3) only know the frame count approximately: keep what was read.
        const sf_count_t read = sf_readf_float(handle, data.data(), info.frames);
        if (read >= 0) {
            // Example: 1000 stereo frames announced but 990 read leaves 1980 values, and the clip
            // reports 990 samples.
            data.resize(static_cast<std::size_t>(read * info.channels));
            clip = KeepAsset(std::make_shared<AudioClip>(CreationKey{}, std::move(name), static_cast<int>(read),
                                                         info.channels, info.samplerate, std::move(data)));
        }
    }
    // Reached whether or not a clip was made, and while the callback table and the MemoryFile
    // still exist.
    sf_close(handle);
    return clip;
}

float AudioClip::Length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }

// clear alone would keep the capacity, hence shrink_to_fit. Afterwards Data() is empty while
// Samples() is unchanged, so the count must not be used to index the data.
void AudioClip::UnloadAudioData() {
    data_.clear();
    data_.shrink_to_fit();
    dataLoaded_ = false;
}

}  // namespace Engine
