/*
 * Scans and writes the small pieces of custom patterns; the functions keep no state, append to the
 * caller's string and report malformed text by FormatException.
 */
#include "base/text/FormatPattern.h"

#include <charconv>

#include "base/ExceptionTypes.h"

namespace Halvoran::Text {

// Returns 0 when pos is at or past the end.
int FormatPattern::RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// The caller makes sure that pos is on the opening quote. Text read before a missing closing quote
// is found stays in out.
std::size_t FormatPattern::ReadQuoted(std::string_view format, std::size_t pos, std::string& out) {
    const std::size_t begin = pos;
    const char quote = format[pos++];
    while (pos < format.size()) {
        char ch = format[pos++];
        if (ch == quote) return pos - begin;
        if (ch == '\\') {
            if (pos >= format.size()) ThrowInvalid();
            out += format[pos++];
        } else {
            out += ch;
        }
    }
    throw FormatException(std::string("Cannot find a matching quote character for the character '") + quote + "'.");
}

void FormatPattern::AppendDigits(std::string& out, std::uint64_t value, int minDigits) {
    // A 64-bit value has at most 20 digits, so the conversion fits.
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    auto length = static_cast<int>(result.ptr - text);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(text, result.ptr);
}

bool FormatPattern::AppendTrimmedFraction(std::string& out, std::int64_t fraction, int digits) {
    // Dropping a zero also lowers the width, which keeps leading zeros right: 12000 with 7 digits
    // becomes 12 with 4, written "0012".
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits == 0) return false;
    AppendDigits(out, static_cast<std::uint64_t>(fraction), digits);
    return true;
}

void FormatPattern::ThrowInvalid() { throw FormatException("Input string was not in a correct format."); }

}  // namespace Halvoran::Text
