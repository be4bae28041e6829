#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace PlatformAudioTests {

// Encodes a 440 Hz tone of that many frames with libsndfile into a file of the given format
// and returns the file's bytes; empty when this libsndfile cannot write the format.
inline std::vector<std::uint8_t> EncodeTone(const std::filesystem::path& file, int format, int frames, int rate,
                                            int channels = 1) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!out) return {};
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i * channels + c)] =
                0.5f * static_cast<float>(std::sin(2.0 * 3.141592653589793 * 440.0 * i / rate));
    sf_writef_float(out, samples.data(), frames);
    sf_close(out);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> WavTone(const std::filesystem::path& file, int frames, int rate = 8000) {
    return EncodeTone(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames, rate);
}

}  // namespace PlatformAudioTests
