#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Hand-built bytes of the binary stream, so that tests compare against the layout itself.
namespace BinaryTests {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A compact string of a short text: 1, the length in one byte, the bytes; 0 when empty.
inline Bytes Str(std::string_view text) {
    if (text.empty()) return {0x00};
    Bytes bytes{0x01, static_cast<std::uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The names and types tables of a stream with up to 255 entries each.
inline Bytes Tables(std::initializer_list<std::string_view> names, std::initializer_list<std::string_view> types) {
    Bytes bytes{0x01, static_cast<std::uint8_t>(names.size())};
    for (auto name : names) bytes = Cat({bytes, Str(name)});
    bytes = Cat({bytes, {0x01, static_cast<std::uint8_t>(types.size())}});
    for (auto type : types) bytes = Cat({bytes, Str(type)});
    return bytes;
}

inline constexpr std::string_view Int32Name = "System.Int32, mscorlib";
inline constexpr std::string_view StringName = "System.String, mscorlib";
inline constexpr std::string_view PointName = "BinaryTests.Point, Halvoran.Tests.Binary";
inline constexpr std::string_view ListOfInt32Name = "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib";

}  // namespace BinaryTests
