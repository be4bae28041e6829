/*
 * Writes integers and floating-point values as text onto the end of a caller's string, as directed
 * by a format string that is split into a letter and a precision. Integers print "D", "X" and
 * plain "G" straight from their magnitude or bits. Other integer formats and finite floating-point
 * values go through a NumberBuffer, read as 0.digits x 10^scale. A standard letter sends that
 * buffer through rounding to one of the layout helpers, and a custom pattern hands it to
 * AppendCustomFormat. The layouts rely on the scale that rounding leaves behind, so rounding has
 * to come first.
 */
#include "base/text/NumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/CustomNumberFormat.h"
#include "base/text/InvariantCulture.h"
#include "base/text/NumberBuffer.h"

namespace Halvoran::Text {
namespace {

using Internal::AppendCustomFormat;
using Internal::DigitMode;
using Internal::DigitReader;
using Internal::FormatExponent;
using Internal::kGroupSize;
using Internal::kMaxPrecision;
using Internal::LoadFloating;
using Internal::LoadUnsigned;
using Internal::NumberBuffer;
using Internal::RoundNumber;
using Internal::TextBuffer;
using Internal::ThrowBadSpecifier;

// Digits that guarantee a round trip; the shortest text switches to scientific notation only
// beyond them, so "-60" stays "-60" and not "-6E+01".
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kSingleRoundTripDigits = 9;
// Custom patterns see this many significant digits, as they always have.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;

// Digits after the point, so a bare "E" shows seven significant digits.
constexpr int kDefaultExponentialDigits = 6;
// Decimal digits of "N", "F", "C" and "P" in the invariant culture.
constexpr int kDefaultDecimalDigits = 2;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter with an optional precision is a standard format; anything else is a custom pattern
// (returned as '\0'). An empty format is "G".
char ParseFormatSpecifier(std::string_view format, int& digits) {
    // -1 means that no precision was given, which callers tell apart from 0: "F" shows two
    // decimals, "F0" none.
    digits = -1;
    if (format.empty()) return 'G';
    char c = format[0];
    if (IsAsciiLetter(c)) {
        std::size_t i = 1;
        long long n = 0;
        while (i < format.size() && IsDigit(format[i])) {
            // Accumulation stops once n passes the limit, so a long run of digits cannot overflow;
            // the loop still walks the run to find what follows it.
            if (n <= kMaxPrecision) n = n * 10 + (format[i] - '0');
            ++i;
        }
        // A NUL ends the format just as the end of the view does. Other text after the digits, as
        // in "F2x", makes the whole format a custom pattern.
        if (i == format.size() || format[i] == '\0') {
            if (i > 1) {
                if (n > kMaxPrecision) ThrowBadSpecifier();
                digits = static_cast<int>(n);
            }
            return c;
        }
    }
    return c == '\0' ? 'G' : '\0';
}

// Collects the digits lowest first and writes them backwards. The do-while gives zero its one
// digit, and 16 places hold any 64-bit value. With minDigits 4, 0x2A becomes "002A"; the -1 of a
// missing precision pads nothing.
void AppendHex(TextBuffer& out, std::uint64_t value, bool upper, int minDigits) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[16];
    int length = 0;
    do {
        text[length++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (minDigits > length) out.Put(static_cast<std::size_t>(minDigits - length), '0');
    while (length > 0) out.Put(text[--length]);
}

// Expects a number already rounded to scale + decimals digits, and relies on Next() yielding '0'
// once the stored digits run out: 5 with two decimals holds one digit but prints "5.00".
void FormatFixed(TextBuffer& out, const NumberBuffer& number, int decimals, bool grouped) {
    DigitReader digits(number);
    const int digPos = number.scale;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            out.Put(digits.Next());
            // Integer digits still to come. Counting from the right places the commas: 1234567
            // gets one with 6 and one with 3 remaining, and none after the last digit.
            int remaining = digPos - 1 - i;
            if (grouped && remaining > 0 && remaining % kGroupSize == 0) out.Put(',');
        }
    } else {
        out.Put('0');
    }
    if (decimals > 0) {
        out.Put('.');
        // A negative scale counts the zeros between the point and the first digit. 0.00123 has
        // scale -2, so four decimals print two zeros and then "12". The cap keeps a tiny number
        // from writing more zeros than decimals asked for.
        if (digPos < 0) {
            int zeroes = std::min(-digPos, decimals);
            out.Put(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) out.Put(digits.Next());
    }
}

// digitCount includes the digit before the point: 1234.5 with a count of 3 and scale 4 prints
// "1.23E+003".
void FormatScientific(TextBuffer& out, const NumberBuffer& number, int digitCount, char expChar) {
    DigitReader digits(number);
    out.Put(digits.Next());
    if (digitCount != 1) out.Put('.');
    while (--digitCount > 0) out.Put(digits.Next());
    // Zero has no digits, so its exponent is set to 0 instead of being taken from the scale.
    FormatExponent(out, number.count == 0 ? 0 : number.scale - 1, expChar, 3, true);
}

void FormatGeneral(TextBuffer& out, const NumberBuffer& number, int maxDigits, char expChar) {
    DigitReader digits(number);
    int digPos = number.scale;
    bool scientific = false;
    // Scale -3 is the last one written out: 0.0001 stays as it is, while 0.00001 (scale -4)
    // becomes "1E-05". On the large side, the limit is the number of digits allowed.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    if (digPos > 0) {
        do {
            out.Put(digits.Next());
        } while (--digPos > 0);
    } else {
        out.Put('0');
    }
    // Only stored digits are written after the point, so no padding zeros appear at the end; 0.05
    // (scale -1) gets its one leading zero from the loop below.
    if (digits.HasMore() || digPos < 0) {
        out.Put('.');
        for (; digPos < 0; ++digPos) out.Put('0');
        while (digits.HasMore()) out.Put(digits.Next());
    }
    if (scientific) FormatExponent(out, number.scale - 1, expChar, 2, true);
}

// Rounds the buffer in place before laying it out, because a carry changes the scale: 9.96 under
// "F1" becomes 10.0, with one more integer digit.
void NumberToString(TextBuffer& out, NumberBuffer& number, char format, int maxDigits) {
    switch (format) {
        case 'C':
        case 'c':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            // Rounding counts digits from the first one, so the decimals are added to the integer
            // digits: 123.456 with two decimals keeps 3 + 2 digits.
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('(');
            out.Put(CurrencySymbol);
            FormatFixed(out, number, maxDigits, true);
            if (number.negative) out.Put(')');
            return;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('-');
            FormatFixed(out, number, maxDigits, format == 'N' || format == 'n');
            return;
        case 'E':
        case 'e':
            if (maxDigits < 0) maxDigits = kDefaultExponentialDigits;
            // One more for the digit before the point.
            ++maxDigits;
            RoundNumber(number, maxDigits);
            if (number.negative) out.Put('-');
            FormatScientific(out, number, maxDigits, format);
            return;
        case 'R':
        case 'r':
            // Integers have no round-trip form and are refused here; floating-point values
            // continue as "G", keeping the letter case for the exponent mark.
            if (!number.floating) ThrowBadSpecifier();
            format = format == 'R' ? 'G' : 'g';
            [[fallthrough]];
        case 'G':
        case 'g':
            if (maxDigits < 1) maxDigits = number.count;
            RoundNumber(number, maxDigits);
            if (number.negative) out.Put('-');
            FormatGeneral(out, number, maxDigits, format == 'G' ? 'E' : 'e');
            return;
        case 'P':
        case 'p':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            // Moving the scale by two multiplies by 100 without touching the digits: 0.1234 prints
            // as "12.34 %".
            number.scale += 2;
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('-');
            FormatFixed(out, number, maxDigits, true);
            out.Put(" %");
            return;
        default:
            ThrowBadSpecifier();
    }
}

// For single precision, value is the widened number and single the original, which the shortest
// digits have to be based on. NaN and the infinities are written before the format is read, so
// even an unknown letter does not throw for them.
void AppendFloating(TextBuffer& out, double value, float single, bool isSingle, std::string_view format) {
    if (std::isnan(value)) {
        out.Put("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.Put(value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    int precision;
    char fmt = ParseFormatSpecifier(format, precision);
    if (fmt == '\0') precision = isSingle ? kSingleCustomDigits : kDoubleCustomDigits;

    NumberBuffer number;
    number.floating = true;
    // signbit also reports negative zero, which a comparison with 0 would miss.
    number.negative = std::signbit(value);
    number.magnitude = std::fabs(value);
    // Keeps the precision as requested. The switch below adjusts its own copy for loading digits,
    // and NumberToString applies the defaults and the extra "E" digit again, so passing the
    // adjusted value would count them twice.
    const int maxDigits = precision;
    bool significantDigits = true;
    switch (fmt) {
        case '\0':
            break;
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (precision == -1) precision = kDefaultDecimalDigits;
            significantDigits = false;
            break;
        case 'E':
        case 'e':
            if (precision == -1) precision = kDefaultExponentialDigits;
            ++precision;
            break;
        case 'G':
        case 'g':
            if (precision == 0) precision = -1;
            break;
        case 'P':
        case 'p':
            if (precision == -1) precision = kDefaultDecimalDigits;
            // The later shift by 100 turns two decimals into integer digits, so "P1" needs three
            // decimals of the original value.
            precision += 2;
            significantDigits = false;
            break;
        case 'R':
        case 'r':
            // A precision given with "R" is ignored.
            precision = -1;
            break;
        default:
            ThrowBadSpecifier();
    }

    if (value != 0.0) {
        // Fractional counts digits after the point, Significant counts them from the first digit,
        // and Shortest ignores the precision.
        DigitMode mode = !significantDigits ? DigitMode::Fractional
                         : precision == -1  ? DigitMode::Shortest
                                            : DigitMode::Significant;
        LoadFloating(number, value, single, isSingle, mode, precision);
    }

    if (fmt != '\0') {
        int digits = maxDigits;
        // Taking at least the round-trip count keeps 60, whose only digit is 6, out of scientific
        // notation, while 1E+20 with scale 21 still uses it.
        if (precision == -1) digits = std::max(number.count, isSingle ? kSingleRoundTripDigits : kDoubleRoundTripDigits);
        NumberToString(out, number, fmt, digits);
    } else {
        AppendCustomFormat(out, number, format, precision);
    }
}

// Decimal text uses magnitude and negative; hexadecimal text uses bits, the two's complement
// pattern already cut to the source width.
void AppendInteger(TextBuffer& out, std::uint64_t magnitude, bool negative, std::uint64_t bits, std::string_view format) {
    int digits;
    char fmt = ParseFormatSpecifier(format, digits);
    // Clearing this bit turns a lowercase ASCII letter into its uppercase form.
    char upper = static_cast<char>(fmt & ~0x20);
    // These forms drop no digits, so they need no buffer: -42 under "D5" is "-00042". "G" with a
    // positive precision may round and goes the long way.
    if (fmt != '\0' && (upper == 'G' ? digits < 1 : upper == 'D')) {
        if (negative) out.Put('-');
        out.PutDigits(magnitude, digits);
        return;
    }
    if (fmt != '\0' && upper == 'X') {
        AppendHex(out, bits, fmt == 'X', digits);
        return;
    }
    NumberBuffer number;
    number.negative = negative;
    LoadUnsigned(number, magnitude);
    if (fmt != '\0')
        NumberToString(out, number, fmt, digits);
    else
        AppendCustomFormat(out, number, format, std::numeric_limits<int>::max());
}

}  // namespace

void NumberFormatter::AppendInt64(std::string& out, std::int64_t value, std::string_view format, int integerBytes) {
    auto bits = static_cast<std::uint64_t>(value);
    // Negating in unsigned arithmetic also works for the smallest value, whose magnitude 2^63 does
    // not fit in a signed 64-bit integer.
    std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    // Drops the sign extension: -1 from a one-byte type prints "FF". Eight bytes are left out
    // because a shift by 64 is undefined.
    if (integerBytes > 0 && integerBytes < 8) bits &= (std::uint64_t{1} << (8 * integerBytes)) - 1;
    TextBuffer buffer(out);
    AppendInteger(buffer, magnitude, value < 0, bits, format);
}

void NumberFormatter::AppendUInt64(std::string& out, std::uint64_t value, std::string_view format) {
    TextBuffer buffer(out);
    AppendInteger(buffer, value, false, value, format);
}

void NumberFormatter::AppendDouble(std::string& out, double value, std::string_view format) {
    TextBuffer buffer(out);
    AppendFloating(buffer, value, 0.0f, false, format);
}

void NumberFormatter::AppendSingle(std::string& out, float value, std::string_view format) {
    TextBuffer buffer(out);
    AppendFloating(buffer, static_cast<double>(value), value, true, format);
}

}  // namespace Halvoran::Text
