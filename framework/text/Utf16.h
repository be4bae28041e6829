#pragma once

#include <cstddef>
#include <string_view>

namespace Halvoran::Text {

// Length of UTF-8 text in UTF-16 code units, the unit in which the system's stored formats and
// format alignments count characters: a code point above U+FFFF counts two. Bytes of malformed
// sequences count one each, so the result never undercounts.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace Halvoran::Text
