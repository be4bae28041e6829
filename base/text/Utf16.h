#pragma once

#include <cstddef>
#include <string_view>

namespace Halvoran::Text {

// Length of UTF-8 text in UTF-16 code units, the unit in which the system's stored formats and
// format alignments count characters: a code point above U+FFFF counts two. Bytes of malformed
// sequences count one each, so the result never undercounts.
std::size_t Utf16Length(std::string_view utf8);

// Byte length of the longest start of the text that is at most maxUnits UTF-16 code units
// long. The cut never falls inside a character: a code point above U+FFFF (a surrogate pair)
// that would straddle the limit is left out whole, so the start may be one unit shorter.
// Malformed bytes count one unit each, as in Utf16Length.
std::size_t Utf16PrefixBytes(std::string_view utf8, std::size_t maxUnits);

}  // namespace Halvoran::Text
