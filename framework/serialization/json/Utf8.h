#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Halvoran::Serialization::Json::Utf8 {

// One decoded character of UTF-8 text. A byte that does not start a well-formed sequence
// decodes as U+FFFD of length 1 (valid false), so that a walk always moves on.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
    bool valid = true;
};

CodePoint Decode(std::string_view text, std::size_t at);

// Appends the code point as UTF-8; surrogate code points are written as U+FFFD.
void Append(std::string& out, char32_t codePoint);

// The part of the text that starts `firstUnit` UTF-16 units in and is at most `maxUnits` long.
// The cut never splits a character: a start inside a pair moves back to the pair's start and a
// pair that would straddle the end is left out.
std::string_view Utf16Slice(std::string_view text, std::size_t firstUnit, std::size_t maxUnits);

}  // namespace Halvoran::Serialization::Json::Utf8
