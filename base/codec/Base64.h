#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Halvoran::Codec {

// Base64 as RFC 4648 has it: the standard alphabet, padded, no line breaks. The reader is strict:
// the text must be exactly what the writer would give for some bytes, so one byte sequence has
// one stored form and a damaged text is never half read.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);

    // None for a length that is not a multiple of four, a character outside the alphabet (white
    // space included), padding anywhere but in the last one or two places of the last group, or
    // bits under the padding that are not zero.
    static std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
    // The same refusals as a FormatException, with the platform's text.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Halvoran::Codec
