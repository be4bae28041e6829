#include "framework/serialization/json/JsonEscape.h"

#include <array>
#include <bit>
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

template <typename Output>
void AppendUnicodeEscape(Output& out, char32_t c) {
    static constexpr char digits[] = "0123456789abcdef";
    const char escape[6] = {'\\', 'u', digits[(c >> 12) & 0xF], digits[(c >> 8) & 0xF], digits[(c >> 4) & 0xF],
                            digits[c & 0xF]};
    out.Append(escape, 6);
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

// The bytes of a block that are not plain, as the high bit of each: none below 0x20, none of
// 0x7F and above, no quote and no backslash. Exact about whether any byte matches, and about the
// lowest byte that does (the borrows that make false hits only reach bytes above a true one).
std::uint64_t SpecialBytes(std::uint64_t block) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (block - 0x20 * ones) & ~block & highs;
    return below | hasZero(block ^ ('"' * ones)) | hasZero(block ^ ('\\' * ones)) | hasZero(block ^ (0x7F * ones)) |
           (block & highs);
}

// The first byte at or after the start that is not plain, or the text's size. Eight bytes are
// tested at once, the tail of fewer byte by byte: most keys and texts are short, and a call to
// copy them into a block would cost more than the test.
[[gnu::always_inline]] inline std::size_t NextSpecial(std::string_view text, std::size_t start) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = start;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t block;
        std::memcpy(&block, data + i, 8);
        if (const std::uint64_t special = SpecialBytes(block)) {
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(special) / 8);
            break;
        }
    }
    while (i < size && plainBytes[static_cast<unsigned char>(data[i])]) ++i;
    return i;
}

// The escaping itself, for either kind of output: Append(data, size) takes the next bytes.
template <typename Output>
void Escape(Output& out, std::string_view text) {
    std::size_t i = NextSpecial(text, 0);
    // Most keys and texts have nothing to escape: one copy.
    if (i == text.size()) {
        out.Append(text.data(), text.size());
        return;
    }
    std::size_t runStart = 0;
    const auto flushRun = [&] { out.Append(text.data() + runStart, i - runStart); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            flushRun();
            if (const char* escape = ShortEscape(c))
                out.Append(escape, 2);
            else
                AppendUnicodeEscape(out, c);
            runStart = ++i;
        } else {
            const Utf8::CodePoint point = Utf8::Decode(text, i);
            // Malformed bytes are copied as they are: nothing of the caller's text is lost.
            if (point.valid && NeedsUnicodeEscape(point.value)) {
                flushRun();
                AppendUnicodeEscape(out, point.value);
                i += point.length;
                runStart = i;
            } else {
                i += point.length;
            }
        }
        i = NextSpecial(text, i);
    }
    flushRun();
}

struct StringOutput {
    void Append(const char* data, std::size_t size) { text.append(data, size); }
    std::string& text;
};

struct BufferOutput {
    void Append(const char* data, std::size_t size) {
        std::memcpy(cursor, data, size);
        cursor += size;
    }
    char* cursor;
};

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    StringOutput output{out};
    Escape(output, text);
}

bool NeedsNoEscape(std::string_view text) { return NextSpecial(text, 0) == text.size(); }

char* WriteEscaped(char* out, std::string_view text) {
    BufferOutput output{out};
    Escape(output, text);
    return output.cursor;
}

}  // namespace Halvoran::Serialization::Json::Detail
