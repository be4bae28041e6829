#pragma once

#include <cstddef>
#include <string_view>

namespace Halvoran::Text {

// Length of UTF-8 text in UTF-16 code units, the unit in which the system's stored formats and
// format alignments count characters: a code point above U+FFFF counts two. A malformed
// sequence counts one, as the U+FFFD that the platform's decoder makes of it (Utf8::Decode).
std::size_t Utf16Length(std::string_view utf8);

// Byte length of the longest start of the text that is at most maxUnits UTF-16 code units
// long. The cut never falls inside a character: a code point above U+FFFF (a surrogate pair)
// that would straddle the limit is left out whole, so the start may be one unit shorter.
// Malformed sequences count as in Utf16Length and are never cut either.
std::size_t Utf16PrefixBytes(std::string_view utf8, std::size_t maxUnits);

// The part of the text that starts `firstUnit` UTF-16 units in and is at most `maxUnits` long.
// The cut never splits a character: a start inside a pair moves back to the pair's start and a
// pair that would straddle the end is left out.
std::string_view Utf16Slice(std::string_view utf8, std::size_t firstUnit, std::size_t maxUnits);

}  // namespace Halvoran::Text
