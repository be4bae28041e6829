/*
 * Turns bytes into padded Base64 text and back, three bytes to four digits at a time. Both
 * encoders end in EncodeBytes, and Decode is TryDecode with the refusal turned into an exception.
 * One alphabet string serves both directions: the encoder indexes it and the decode table is
 * derived from it, so the two cannot drift apart.
 */
#include "base/codec/Base64.h"

#include <array>
#include <utility>

#include "base/ExceptionTypes.h"

namespace Halvoran::Codec {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t NotInAlphabet = -1;

// Entries start as NotInAlphabet because zero is a real digit value, that of 'A'.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = NotInAlphabet;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

std::string EncodeBytes(const unsigned char* data, std::size_t size) {
    // Rounds up to whole groups, so 4 bytes take 8 characters, and fills them with '=' so that the
    // tail only has to write its digits.
    std::string text((size + 2) / 3 * 4, '=');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        *out++ = Alphabet[(group >> 18) & 0x3F];
        *out++ = Alphabet[(group >> 12) & 0x3F];
        *out++ = Alphabet[(group >> 6) & 0x3F];
        *out++ = Alphabet[group & 0x3F];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        // Missing bytes count as zero bits, which TryDecode insists on. The single byte 0x4D gives
        // digits 19 and 16, so "TQ==".
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (rest == 2 ? std::uint32_t{data[i + 1]} << 8 : 0);
        *out++ = Alphabet[(group >> 18) & 0x3F];
        *out++ = Alphabet[(group >> 12) & 0x3F];
        if (rest == 2) *out = Alphabet[(group >> 6) & 0x3F];  // the rest stays padding
    }
    return text;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) { return EncodeBytes(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
    return EncodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<std::vector<std::uint8_t>> Base64::TryDecode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Padding only ever fills the end of the last group: "x===" and "x=y=" are no writer's output.
    std::size_t padding = 0;
    // The length is a multiple of four and not zero here, so there are at least four characters
    // and size() - 2 is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t digits = text.size() - padding;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits * 3 / 4);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::int8_t value = DecodeTable[static_cast<unsigned char>(text[i])];
        // '=' is not in the alphabet either, so padding before the last two places is refused
        // here.
        if (value == NotInAlphabet) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 1) {
        // Three digits: eighteen bits for two bytes, the last two bits must be clear.
        if ((group & 0x3) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (padding == 2) {
        // Two digits: twelve bits for one byte, the last four bits must be clear.
        if ((group & 0xF) != 0) return std::nullopt;
        // "TQ==" leaves 19 * 64 + 16 = 0x4D0 in the group, and dropping the four clear bits gives
        // back 0x4D.
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    }
    return bytes;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes)
        throw FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    return std::move(*bytes);
}

}  // namespace Halvoran::Codec
