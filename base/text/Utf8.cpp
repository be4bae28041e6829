/*
 * Decodes UTF-8 one character at a time and builds it from code points. ToWellFormed walks a text
 * with Decode, copies valid sequences byte for byte and has Append write U+FFFD for the rest.
 */
#include "base/text/Utf8.h"

namespace Halvoran::Text::Utf8 {

CodePoint Decode(std::string_view text, std::size_t at, Surrogates surrogates) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    // The lead byte fixes the length and the range of the second byte, which is what rules out
    // overlong forms, encoded surrogates and values past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        // ED A0..BF would encode a surrogate. Under Replace the second byte is refused, so ED A0
        // 80 reads as three one-byte replacements.
        if (lead == 0xED && surrogates == Surrogates::Replace) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Replacement, 1, false};
    }
    // The byte that ends a sequence early is not counted in read, so the caller meets it again as
    // a possible lead byte.
    std::size_t read = 1;
    while (read < length && at + read < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + read]);
        if (next < (read == 1 ? low : 0x80) || next > (read == 1 ? high : 0xBF)) break;
        // Each continuation byte adds six bits: F0 9F 98 80 goes 0, 0x1F, 0x7D8, 0x1F600.
        value = (value << 6) | (next & 0x3F);
        ++read;
    }
    if (read < length) return {Replacement, read, false};
    return {value, length, true};
}

void Append(std::string& out, char32_t codePoint) {
    // Replaced before the length is chosen, so U+FFFD takes the three-byte branch below.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = Replacement;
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

std::string ToWellFormed(std::string_view text) {
    std::string out;
    // Only a first guess: a malformed single byte grows to three.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = Decode(text, i);
        if (point.valid)
            out.append(text.substr(i, point.length));
        else
            Append(out, Replacement);
        // The length is at least one even for malformed input, which keeps the loop moving.
        i += point.length;
    }
    return out;
}

}  // namespace Halvoran::Text::Utf8
