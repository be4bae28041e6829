/*
 * Converts between UTF-8 bytes and code points, and cuts UTF-8 text by positions counted in UTF-16
 * units. The slice walks the text with the decoder, so malformed bytes count as one unit each and
 * are kept as they are in the result. That result is a view into the caller's text and is valid no
 * longer than the text is.
 */
#include "framework/serialization/json/Utf8.h"

namespace Halvoran::Serialization::Json::Utf8 {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t UnitsOf(const CodePoint& point) { return point.value >= 0x10000 ? 2 : 1; }

}  // namespace

// The position must lie inside the text, as the first byte is read without a check. The bytes C3
// A9 give 3 from the lead, then 3 * 64 + 0x29 = 0xE9.
CodePoint Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length;
    char32_t value;
    // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {replacement, 1, false};
    }
    if (at + length > text.size()) return {replacement, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return {replacement, 1, false};
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {replacement, 1, false};
    return {value, length, true};
}

void Append(std::string& out, char32_t codePoint) {
    // Replaced before the length is chosen, so that a bad value takes the three-byte branch and
    // comes out as EF BF BD.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = replacement;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view Utf16Slice(std::string_view text, std::size_t firstUnit, std::size_t maxUnits) {
    std::size_t i = 0;
    // Moves i over whole characters while they fit into the units; gives the units passed.
    const auto advance = [&](std::size_t units) {
        std::size_t passed = 0;
        while (i < text.size()) {
            const CodePoint point = Decode(text, i);
            if (passed + UnitsOf(point) > units) break;
            passed += UnitsOf(point);
            i += point.length;
        }
        return passed;
    };
    // With a, a character of two units and b, a start of 2 and a length of 1 skips just the a. The
    // second walk then gets 1 + (2 - 1) = 2 units and returns the whole pair. A start past the end
    // gives an empty slice.
    const std::size_t skipped = advance(firstUnit);
    const std::size_t from = i;
    // A start inside a pair keeps the whole pair and so one unit more than asked before it.
    advance(maxUnits + (firstUnit - skipped));
    return text.substr(from, i - from);
}

}  // namespace Halvoran::Serialization::Json::Utf8
