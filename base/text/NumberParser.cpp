/*
 * Reads integers, floating-point numbers and booleans from invariant text, without consulting the
 * locale. Decimal text is first reduced to significant digits, a scale and a sign, with one set of
 * affix flags shared by the text before and after the digits. Integers are then built digit by
 * digit with range checks, while floating-point values are rewritten in a plain form for
 * std::from_chars. Hexadecimal text takes a path of its own straight to bits. Results are stored
 * only on success, so a failed call leaves the caller's value unchanged.
 */
#include "base/text/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include "base/text/InvariantCulture.h"

namespace Halvoran::Text {
namespace {

// A parsed decimal number: value = 0.digits x 10^scale, digits without leading or trailing
// zeros (none for zero).
struct ParsedNumber {
    // "1200" is kept as "12" with scale 4, and "0.05" as "5" with scale -1.
    std::string digits;
    // Wide enough for the capped exponent, which can reach ten digits, plus the count of digits
    // read.
    long long scale = 0;
    bool negative = false;
};

// What the text around the digits has shown so far.
struct Affixes {
    // Set by "+", "-" and "(" alike, and kept between the two reads, so "-5-" and "(-5)" are both
    // refused.
    bool signSeen = false;
    bool currencySeen = false;
    // True from "(" until its ")"; if it is still set at the end, the number is rejected.
    bool openParenthesis = false;
};

// Reads the signs, parentheses, currency sign and blanks allowed before (leading) or after the
// digits, from i on; returns where they end.
std::size_t ReadAffixes(std::string_view text, std::size_t i, NumberStyles styles, bool leading, Affixes& affixes,
                        ParsedNumber& number) {
    auto has = [styles](NumberStyles flag) { return HasFlag(styles, flag); };
    const NumberStyles white = leading ? NumberStyles::AllowLeadingWhite : NumberStyles::AllowTrailingWhite;
    const NumberStyles sign = leading ? NumberStyles::AllowLeadingSign : NumberStyles::AllowTrailingSign;
    // Takes one item per pass in whatever order they come, and stops at the first character that
    // is not allowed here. What remains is judged by the caller.
    while (i < text.size()) {
        char c = text[i];
        // Blanks may stand before a leading sign, and after one only when a currency sign
        // follows ("-¤ 5" reads, "- 5" does not).
        if (IsWhiteSpace(c) && has(white) && (!leading || !affixes.signSeen || affixes.currencySeen)) {
            ++i;
        } else if (!affixes.signSeen && has(sign) && (c == '+' || c == '-')) {
            affixes.signSeen = true;
            number.negative = c == '-';
            ++i;
        } else if (leading && !affixes.signSeen && has(NumberStyles::AllowParentheses) && c == '(') {
            affixes.signSeen = true;
            affixes.openParenthesis = true;
            number.negative = true;
            ++i;
        } else if (!leading && affixes.openParenthesis && c == ')') {
            affixes.openParenthesis = false;
            ++i;
        } else if (!affixes.currencySeen && has(NumberStyles::AllowCurrencySymbol) &&
                   text.substr(i).starts_with(CurrencySymbol)) {
            affixes.currencySeen = true;
            // The symbol may span several bytes, so it is matched and skipped as a whole.
            i += CurrencySymbol.size();
        } else {
            break;
        }
    }
    return i;
}

// Fills a freshly constructed number; the scale is counted up and down from its initial 0. Returns
// false if there is no digit, text is left over or a parenthesis stays open, and number may then
// be partly filled.
bool ParseNumber(std::string_view text, NumberStyles styles, ParsedNumber& number) {
    auto has = [styles](NumberStyles flag) { return HasFlag(styles, flag); };
    const std::size_t size = text.size();
    Affixes affixes;
    std::size_t i = ReadAffixes(text, 0, styles, true, affixes, number);

    bool digitsSeen = false;
    bool decimalSeen = false;
    // Commas are skipped anywhere between the first digit and the point without checking group
    // sizes, so "1,2,34" reads as 1234.
    while (i < size) {
        char c = text[i];
        if (IsDigit(c)) {
            digitsSeen = true;
            // Leading zeros are not stored. From the first nonzero digit on, each digit before the
            // point raises the scale: "12.5" gives "125" with scale 2.
            if (c != '0' || !number.digits.empty()) {
                number.digits += c;
                if (!decimalSeen) ++number.scale;
            } else if (decimalSeen) {
                // A zero between the point and the first nonzero digit moves the value down one
                // place.
                --number.scale;
            }
        } else if (c == '.' && !decimalSeen && has(NumberStyles::AllowDecimalPoint)) {
            decimalSeen = true;
        } else if (c == ',' && digitsSeen && !decimalSeen && has(NumberStyles::AllowThousands)) {
        } else {
            break;
        }
        ++i;
    }
    if (!digitsSeen) return false;

    if (i < size && (text[i] == 'e' || text[i] == 'E') && has(NumberStyles::AllowExponent)) {
        std::size_t mark = i++;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i < size && IsDigit(text[i])) {
            long long exponent = 0;
            // Reads the whole exponent but stops accumulating at a billion, so an endless run of
            // digits cannot overflow. Such a scale is far outside what any target type holds.
            for (; i < size && IsDigit(text[i]); ++i)
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            // "1.5e3" has scale 1 from its digits and 4 after this.
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            i = mark;  // not an exponent after all; the trailing rules decide
        }
    }

    // Passing the same affixes lets this read close a parenthesis opened in front and refuse a
    // second sign or currency symbol. NULs after it are skipped as padding.
    i = ReadAffixes(text, i, styles, false, affixes, number);
    while (i < size && text[i] == '\0') ++i;
    if (i != size || affixes.openParenthesis) return false;

    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    // The scale counts from the first digit, so dropping trailing zeros above left it valid. Zero
    // is brought to a single form, since "0.000" arrives here with scale -3; its sign is kept for
    // floating point.
    if (number.digits.empty()) number.scale = 0;
    return true;
}

// bits is the width of the target type. No sign or "0x" prefix is accepted: in "0x1F" reading
// stops at the x, and the leftover text fails the parse.
bool ParseHex(std::string_view text, NumberStyles styles, int bits, std::uint64_t& value) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    if (HasFlag(styles, NumberStyles::AllowLeadingWhite))
        while (i < size && IsWhiteSpace(text[i])) ++i;
    std::uint64_t result = 0;
    std::size_t start = i;
    for (; i < size; ++i) {
        char c = text[i];
        int digit = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) break;
        // A used top digit means that another shift would lose it. For 8 bits, "FF" fits and "1FF"
        // fails, while "0FF" passes because leading zeros take no room.
        if (result >> (bits - 4) != 0) return false;
        result = (result << 4) | static_cast<std::uint64_t>(digit);
    }
    if (i == start) return false;
    if (HasFlag(styles, NumberStyles::AllowTrailingWhite))
        while (i < size && IsWhiteSpace(text[i])) ++i;
    while (i < size && text[i] == '\0') ++i;
    if (i != size) return false;
    value = result;
    return true;
}

// Strips NULs as well as blanks, from both ends.
std::string_view Trim(std::string_view text) {
    auto isTrimmed = [](char c) { return IsWhiteSpace(c) || c == '\0'; };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// "Infinity", "-Infinity", "NaN" (with an optional sign), the invariant culture's symbols.
template <typename F>
bool TryParseSymbol(std::string_view text, F& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // The sign is accepted before "nan" but has no effect on the result.
    if (EqualsIgnoreCase(text, "nan")) {
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    return false;
}

template <typename F>
bool TryParseFloating(std::string_view text, F& value, NumberStyles styles) {
    ParsedNumber number;
    // The symbols are tried only after the number rules have failed, and whatever the styles say.
    if (!ParseNumber(text, styles, number)) return TryParseSymbol(text, value);
    F result = 0;
    if (number.digits.empty()) {
        result = 0;
    } else if (number.scale > 400) {
        // A scale above 400 means at least 1e400, beyond the double range, and one below -400 lies
        // under the smallest subnormal. Settling both here spares the conversion.
        result = std::numeric_limits<F>::infinity();
    } else if (number.scale < -400) {
        result = 0;
    } else {
        // Rebuilds the text without blanks, commas or currency sign, in a form from_chars accepts:
        // "1,250.5" becomes "0.12505e4".
        std::string decimal = "0." + number.digits + "e" + std::to_string(number.scale);
        auto converted = std::from_chars(decimal.data(), decimal.data() + decimal.size(), result);
        // from_chars reports overflow and underflow with the same code and leaves result alone, so
        // the sign of the scale tells them apart.
        if (converted.ec == std::errc::result_out_of_range)
            result = number.scale > 0 ? std::numeric_limits<F>::infinity() : F(0);
    }
    // Applied to zero too, so "-0" reads as negative zero.
    value = number.negative ? -result : result;
    return true;
}

}  // namespace

template <std::integral T>
    requires(!std::same_as<T, bool>)
bool TryParseInteger(std::string_view text, T& value, NumberStyles styles) {
    using Limits = std::numeric_limits<T>;
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier)) {
        std::uint64_t bits = 0;
        // For signed types digits leaves out the sign bit, so it is added back to get the full
        // width: 31 + 1 for a 32-bit int.
        if (!ParseHex(text, styles, Limits::digits + (Limits::is_signed ? 1 : 0), bits)) return false;
        // The bits are taken as two's complement, so "FF" read into a signed char gives -1.
        value = static_cast<T>(bits);
        return true;
    }
    ParsedNumber number;
    if (!ParseNumber(text, styles, number)) return false;
    // Settled before the sign is looked at, so "-0" is accepted for unsigned types as well.
    if (number.digits.empty()) {
        value = 0;
        return true;
    }
    // Digits after the point must all be zero ("1.0" reads as 1, "1.5" does not).
    if (number.scale < static_cast<long long>(number.digits.size()) || number.scale > 20) return false;
    std::uint64_t magnitude = 0;
    // Runs to the scale, not to the end of the digits, to put back the stripped zeros: "12" with
    // scale 4 gives 1200.
    for (long long k = 0; k < number.scale; ++k) {
        auto digit = static_cast<std::uint64_t>(k < static_cast<long long>(number.digits.size()) ? number.digits[static_cast<std::size_t>(k)] - '0' : 0);
        // Tests before multiplying, since the unsigned product would wrap around unnoticed.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    if (number.negative) {
        if constexpr (!Limits::is_signed) {
            return false;
        } else {
            // The magnitude of the smallest value, found without negating it directly: for signed
            // char, -(-128 + 1) + 1 = 128.
            auto limit = static_cast<std::uint64_t>(-(static_cast<std::int64_t>(Limits::min()) + 1)) + 1;
            if (magnitude > limit) return false;
            // The smallest 64-bit value has no positive counterpart, so it is assigned directly
            // instead of by negation.
            value = magnitude == limit ? Limits::min() : static_cast<T>(-static_cast<std::int64_t>(magnitude));
        }
    } else {
        if (magnitude > static_cast<std::uint64_t>(Limits::max())) return false;
        value = static_cast<T>(magnitude);
    }
    return true;
}

// The template body is visible only in this source file, so a type has to be listed here for
// callers elsewhere to link. The character types read numbers too: "65" into a char stores the
// value 65, not a digit character.
template bool TryParseInteger<char>(std::string_view, char&, NumberStyles);
template bool TryParseInteger<signed char>(std::string_view, signed char&, NumberStyles);
template bool TryParseInteger<unsigned char>(std::string_view, unsigned char&, NumberStyles);
template bool TryParseInteger<short>(std::string_view, short&, NumberStyles);
template bool TryParseInteger<unsigned short>(std::string_view, unsigned short&, NumberStyles);
template bool TryParseInteger<int>(std::string_view, int&, NumberStyles);
template bool TryParseInteger<unsigned int>(std::string_view, unsigned int&, NumberStyles);
template bool TryParseInteger<long>(std::string_view, long&, NumberStyles);
template bool TryParseInteger<unsigned long>(std::string_view, unsigned long&, NumberStyles);
template bool TryParseInteger<long long>(std::string_view, long long&, NumberStyles);
template bool TryParseInteger<unsigned long long>(std::string_view, unsigned long long&, NumberStyles);
template bool TryParseInteger<char16_t>(std::string_view, char16_t&, NumberStyles);
template bool TryParseInteger<char32_t>(std::string_view, char32_t&, NumberStyles);

bool TryParseDouble(std::string_view text, double& value, NumberStyles styles) {
    return TryParseFloating(text, value, styles);
}

// Converts the text directly to float; going through double could round twice and end on a
// neighbouring value.
bool TryParseSingle(std::string_view text, float& value, NumberStyles styles) {
    return TryParseFloating(text, value, styles);
}

// Only the two words count: "1", "0" and empty text return false and leave value alone.
bool TryParseBoolean(std::string_view text, bool& value) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace Halvoran::Text
