#include "framework/serialization/json/JsonEscape.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/text/Utf8.h"

namespace Halvoran::Serialization::Json::Detail {

namespace Utf8 = Text::Utf8;

namespace {

// Characters written as \uXXXX beyond the ASCII controls: C1 controls, format and
// invisible characters, separators and the specials, which text tools mangle or strip.
bool NeedsUnicodeEscape(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) || c == 0x70F ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
    static constexpr char digits[] = "0123456789abcdef";
    const char escape[6] = {'\\', 'u', digits[(c >> 12) & 0xF], digits[(c >> 8) & 0xF], digits[(c >> 4) & 0xF],
                            digits[c & 0xF]};
    out.append(escape, 6);
}

// The escape of an ASCII character, or null when it is copied.
const char* ShortEscape(unsigned char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\f': return "\\f";
        case '\r': return "\\r";
        default: return nullptr;
    }
}

// Bytes copied without a second look: printable ASCII other than the quote and backslash.
constexpr auto plainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// Whether eight bytes are all plain, tested at once: none below 0x20, none of 0x7F and above,
// no quote and no backslash. Each test is exact about whether any byte matches (the borrows
// that make false hits only reach bytes above a true one).
bool AllPlain(std::uint64_t block) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (block - 0x20 * ones) & ~block & highs;
    const std::uint64_t special = hasZero(block ^ ('"' * ones)) | hasZero(block ^ ('\\' * ones)) |
                                  hasZero(block ^ (0x7F * ones)) | (block & highs);
    return (below | special) == 0;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t runStart = 0;
    std::size_t i = 0;
    const auto flushRun = [&] { out.append(text.data() + runStart, i - runStart); };
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + i, 8);
            if (AllPlain(block)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (plainBytes[c]) {
            ++i;
            continue;
        }
        if (c < 0x80) {
            flushRun();
            if (const char* escape = ShortEscape(c))
                out += escape;
            else
                AppendUnicodeEscape(out, c);
            runStart = ++i;
            continue;
        }
        const Utf8::CodePoint point = Utf8::Decode(text, i);
        // Malformed bytes are copied as they are: nothing of the caller's text is lost.
        if (point.valid && NeedsUnicodeEscape(point.value)) {
            flushRun();
            AppendUnicodeEscape(out, point.value);
            i += point.length;
            runStart = i;
            continue;
        }
        i += point.length;
    }
    flushRun();
}

}  // namespace Halvoran::Serialization::Json::Detail
