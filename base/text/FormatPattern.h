#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Halvoran::Text {

// Pieces shared by the custom patterns of date-times and time spans ("yyyy-MM-dd", "hh\\:mm").
struct FormatPattern {
    // Seconds have seven fraction digits of ticks; PowersOfTen[7 - n] scales n of them.
    static constexpr int FractionDigits = 7;
    static constexpr std::int64_t PowersOfTen[8] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};

    // How often format[pos] repeats from pos on ("yyyy" at 0 gives 4).
    static int RepeatCount(std::string_view format, std::size_t pos);
    // The quoted literal that starts at format[pos] (a ' or "): appends its text, a backslash
    // taking the next character as it is, and returns the characters used, quotes included.
    // A missing closing quote throws FormatException.
    static std::size_t ReadQuoted(std::string_view format, std::size_t pos, std::string& out);
    // The literal tokens both kinds of pattern share: quoted text, "\\x" (the character x) and
    // "%x" (x alone as a pattern, where one letter would be a standard format). Appends a
    // literal's text, hands the one-character pattern of "%x" to single, and returns the
    // characters used; 0 when format[pos] starts none of them. Malformed ones throw
    // FormatException.
    template <typename Single>
    static std::size_t AppendLiteral(std::string_view format, std::size_t pos, std::string& out, Single&& single) {
        switch (format[pos]) {
            case '\'':
            case '"':
                return ReadQuoted(format, pos, out);
            case '%':
                if (pos + 1 >= format.size() || format[pos + 1] == '%') ThrowInvalid();
                single(format.substr(pos + 1, 1));
                return 2;
            case '\\':
                if (pos + 1 >= format.size()) ThrowInvalid();
                out += format[pos + 1];
                return 2;
            default:
                return 0;
        }
    }
    // Decimal text of value, zero-padded to minDigits.
    static void AppendDigits(std::string& out, std::uint64_t value, int minDigits);
    // Up to digits fraction digits with trailing zeros cut ("F" specifiers); false when nothing
    // was left to write.
    static bool AppendTrimmedFraction(std::string& out, std::int64_t fraction, int digits);
    // The FormatException of malformed format text.
    [[noreturn]] static void ThrowInvalid();
};

}  // namespace Halvoran::Text
