/*
 * Rebuilds a UTF-8 name code point by code point, leaving out those that IsEmojiPart recognises.
 */
#include "ui/utils/TextUtility.h"

#include <unicode/uchar.h>

#include "base/text/Utf8.h"

namespace Halvoran::UI::Utils {

namespace {

// Digits, '#' and '*' are not Extended_Pictographic, so a keycap emoji leaves its plain digit
// behind.
bool IsEmojiPart(char32_t c) {
    const auto codePoint = static_cast<UChar32>(c);
    return c == 0 || c == 0x200D || c == 0x20E3 || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
           (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0xE0020 && c <= 0xE007F) ||
           u_hasBinaryProperty(codePoint, UCHAR_EXTENDED_PICTOGRAPHIC) ||
           u_hasBinaryProperty(codePoint, UCHAR_EMOJI_MODIFIER);
}

}  // namespace

std::string TextUtility::StripEmotesFromString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) {
        const auto decoded = Text::Utf8::Decode(s, at);
        // Moving on by the decoded length, not by one byte, keeps multi-byte characters whole.
        at += decoded.length;
        if (!IsEmojiPart(decoded.value)) Text::Utf8::Append(out, decoded.value);
    }
    return out;
}

}  // namespace Halvoran::UI::Utils
