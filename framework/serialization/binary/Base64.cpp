/*
 * Converts bytes to Base64 text and back. Both directions work on groups of 24 bits, three bytes
 * against four characters, and share one alphabet, from which the decoding table is built at
 * compile time, so the two cannot drift apart. Decoding skips spaces, tabs and line breaks
 * wherever they stand and throws a FormatException on any other deviation, returning no partial
 * result.
 */
#include "framework/serialization/binary/Base64.h"

#include <array>

#include "base/ExceptionTypes.h"

namespace Halvoran::Serialization {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that they cannot collide with the alphabet's values, 0 to 63.
constexpr std::int8_t Invalid = -1;
constexpr std::int8_t Padding = -2;
constexpr std::int8_t Space = -3;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so unused entries need an explicit marker.
    for (auto& entry : table) entry = Invalid;
    for (std::size_t i = 0; i < Alphabet.size(); ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    table['='] = Padding;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = Space;
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

[[noreturn]] void Malformed() {
    throw FormatException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Base64::Encode(const std::uint8_t* data, std::size_t size) {
    // Rounds up to whole groups and prefills with padding, so the tail below writes only its data
    // characters: the single byte 0x4D gives four places and becomes "TQ==". Zero bytes give an
    // empty string.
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
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (rest == 2 ? std::uint32_t{data[i + 1]} << 8 : 0);
        *out++ = Alphabet[(group >> 18) & 0x3F];
        *out++ = Alphabet[(group >> 12) & 0x3F];
        if (rest == 2) *out = Alphabet[(group >> 6) & 0x3F];  // the rest stays padding
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;    // characters of the current group
    int padding = 0;  // padding characters seen; only more padding and white space may follow
    for (char c : text) {
        // The cast keeps characters above 127 from becoming negative indexes where char is signed.
        const std::int8_t value = DecodeTable[static_cast<unsigned char>(c)];
        if (value == Space) continue;
        if (value == Invalid) Malformed();
        if (value == Padding) {
            // Padding fills the last one or two places of the final group.
            if (count < 2) Malformed();
            ++padding;
            ++count;
        } else {
            if (padding > 0) Malformed();
            group = (group << 6) | static_cast<std::uint32_t>(value);
            ++count;
        }
        if (count == 4) {
            // Moves a short group up to its full 24 bits: "TQ==" has gathered 19 and 16, which is
            // 1232, and shifting by 12 gives 0x4D0000, whose top byte is the only one kept.
            group <<= 6 * padding;
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
            if (padding > 0) padding = 3;  // the end: nothing but white space may follow
        }
    }
    // An unfinished group is refused, so "TQ" without its padding throws, while empty or blank
    // text yields no bytes.
    if (count != 0) Malformed();
    return bytes;
}

}  // namespace Halvoran::Serialization
