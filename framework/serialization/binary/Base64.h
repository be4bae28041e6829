#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Halvoran::Serialization {

// Base64 as RFC 4648 has it: the standard alphabet, with padding, no line breaks.
class Base64 {
public:
    static std::string Encode(const std::uint8_t* data, std::size_t size);
    static std::string Encode(const std::vector<std::uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }
    // White space between the characters is ignored. A character outside the alphabet, a length
    // that is not a multiple of four, or padding anywhere but at the end is a FormatException.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Halvoran::Serialization
