#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Halvoran::Text::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// One decoded character of UTF-8 text.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
    bool valid = true;
};

// What the three-byte forms of U+D800..U+DFFF decode as. UTF-8 has no surrogates, but text that
// came from UTF-16 through a lenient encoder carries them; Keep reads them as the surrogate
// units they stand for, for code that has to see what the platform's UTF-16 string held.
enum class Surrogates { Replace, Keep };

// The character that starts at byte `at` (which must be inside the text). A malformed or cut
// sequence decodes as U+FFFD (valid false) over its longest start that could still have become a
// character, at least one byte: "\xE2\x82x" is one replacement and "x", "\xC0\xAF" two
// replacements (C0 starts nothing). This is the platform's decoder's rule, so positions and
// lengths counted here match the strings the platform would hold.
CodePoint Decode(std::string_view text, std::size_t at, Surrogates surrogates = Surrogates::Replace);

// Appends the code point as UTF-8; surrogate code points and values past U+10FFFF are written
// as U+FFFD.
void Append(std::string& out, char32_t codePoint);

// The text with every malformed sequence replaced by U+FFFD, as Decode reads it.
std::string ToWellFormed(std::string_view text);

}  // namespace Halvoran::Text::Utf8
