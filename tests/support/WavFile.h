#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace TestSupport {

// Writes a silent mono 16-bit PCM WAV file of that many seconds at 8 kHz, the smallest clip the
// audio decoder reads with a real length.
inline void WriteSilentWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(rate);
    u32(rate * 2);
    u16(2);     // bytes per frame
    u16(16);    // bits per sample
    out.write("data", 4);
    u32(dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

}  // namespace TestSupport
