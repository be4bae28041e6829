/*
 * Builds, prints, parses and compares decimals, joining the three 32-bit words into one 128-bit
 * integer where it has to calculate. Parse and TryParse both go through ParseInto, which reports a
 * bad format and an overflow apart so that Parse can throw the matching exception. FromBits checks
 * the flags it is given, and it may bring in a negative zero, which must still print and compare
 * as plain zero.
 */
#include "base/numbers/Decimal.h"

#include <algorithm>
#include <string>

#include "base/ExceptionTypes.h"
#include "base/text/InvariantCulture.h"

namespace Halvoran {

namespace {

// The 96-bit integer needs more than 64 bits of room while it is built and printed.
__extension__ typedef unsigned __int128 Wide;

constexpr Wide MaxInteger = (static_cast<Wide>(1) << 96) - 1;

Wide IntegerOf(std::uint32_t low, std::uint32_t mid, std::uint32_t high) {
    return (static_cast<Wide>(high) << 64) | (static_cast<Wide>(mid) << 32) | low;
}

// The digits as an integer, or none when they need more than 96 bits.
std::optional<Wide> IntegerOfDigits(std::string_view digits, std::size_t trailingZeros = 0) {
    // Callers pass digits without leading zeros, so the count bounds the size. 29 digits fit 128
    // bits, so the value cannot wrap before it is compared with MaxInteger.
    if (digits.size() + trailingZeros > 29) return std::nullopt;  // 10^29 > 2^96
    Wide value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    for (std::size_t i = 0; i < trailingZeros; ++i) value *= 10;
    if (value > MaxInteger) return std::nullopt;
    return value;
}

}  // namespace

Decimal::Decimal(std::int64_t value) {
    // Negating as unsigned also works for the smallest int64, whose magnitude 2^63 has no signed
    // form.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    low_ = static_cast<std::uint32_t>(magnitude);
    mid_ = static_cast<std::uint32_t>(magnitude >> 32);
    flags_ = value < 0 ? SignBit : 0;
}

Decimal Decimal::FromBits(std::uint32_t low, std::uint32_t mid, std::uint32_t high, std::uint32_t flags) {
    if ((flags & ~(SignBit | ScaleMask)) != 0 || ((flags & ScaleMask) >> 16) > MaxScale) {
        throw ArgumentException("Decimal byte array constructor requires an array of length four containing valid "
                                "decimal bytes.");
    }
    Decimal result;
    result.low_ = low;
    result.mid_ = mid;
    result.high_ = high;
    result.flags_ = flags;
    return result;
}

std::string Decimal::ToString() const {
    Wide value = IntegerOf(low_, mid_, high_);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    // Zeros are added until one digit stands before the point: 1 with scale 3 becomes "0001", then
    // "0.001".
    const auto scale = static_cast<std::size_t>(Scale());
    while (digits.size() <= scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    if (IsNegative() && !IsZero()) digits.insert(digits.begin(), '-');
    return digits;
}

Decimal::ParseResult Decimal::ParseInto(std::string_view text, Decimal& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Text::IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && Text::IsWhiteSpace(text[end - 1])) --end;
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::string digits;
    std::size_t fractionDigits = 0;
    bool anyDigit = false;
    for (; i < end; ++i) {
        if (Text::IsDigit(text[i])) {
            digits.push_back(text[i]);
            anyDigit = true;
        } else if (text[i] == ',' && anyDigit) {
            // Group sizes are not checked: "1,23" reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < end && text[i] == '.') {
        for (++i; i < end && Text::IsDigit(text[i]); ++i) {
            digits.push_back(text[i]);
            ++fractionDigits;
            anyDigit = true;
        }
    }
    if (!anyDigit) return ParseResult::BadFormat;
    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == end || !Text::IsDigit(text[i])) return ParseResult::BadFormat;
        for (; i < end && Text::IsDigit(text[i]); ++i) {
            // Far past any decimal's range either way: the exact figure no longer matters.
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != end) return ParseResult::BadFormat;

    // value = digits x 10^power
    long long power = exponent - static_cast<long long>(fractionDigits);
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
    std::string_view significant = std::string_view(digits).substr(firstSignificant);

    Decimal result;
    if (significant.empty()) {
        // "-0.00" becomes zero with scale 2 and no sign: the written places are kept, up to
        // MaxScale.
        const long long scale = power < 0 ? std::min<long long>(-power, MaxScale) : 0;
        result.flags_ = static_cast<std::uint32_t>(scale) << 16;
        value = result;
        return ParseResult::Ok;
    }
    Wide integer = 0;
    long long scale = 0;
    if (power >= 0) {
        // "1.5E+3" has the digits 15 and power 2, so it gives 1500 with scale 0. The test on power
        // comes first so that a huge exponent is never used as a count of zeros.
        auto whole = power <= 29 ? IntegerOfDigits(significant, static_cast<std::size_t>(power)) : std::nullopt;
        if (!whole) return ParseResult::Overflow;
        integer = *whole;
    } else {
        scale = -power;
        // drop counts the digits cut from the end, at first those past MaxScale. "15E-29" has
        // scale 29, so one digit goes: 1 is kept, the 5 rounds it to 2, and the scale ends at 28.
        long long drop = std::max<long long>(0, scale - MaxScale);
        while (true) {
            const long long keep = static_cast<long long>(significant.size()) - drop;
            std::optional<Wide> kept;
            if (keep <= 0) {
                // No digit is kept. With keep at zero the first one can still round the result up
                // to 1; below zero the value is too small and becomes 0.
                kept = 0;
            } else {
                kept = IntegerOfDigits(significant.substr(0, static_cast<std::size_t>(keep)));
            }
            // drop > 0 also keeps the index in range, as without a cut keep equals the digit
            // count.
            if (kept && drop > 0 && keep >= 0 && significant[static_cast<std::size_t>(keep)] >= '5') {
                *kept += 1;
                // The carry can pass 96 bits; then one more digit goes and rounding starts afresh
                // from the original digits, so nothing is rounded twice.
                if (*kept > MaxInteger) kept.reset();
            }
            if (kept) {
                integer = *kept;
                scale -= drop;
                break;
            }
            // No decimal places are left to give up, so the whole part itself is too large, as
            // with 79228162514264337593543950335.5, which rounds up past MaxInteger.
            if (scale - drop <= 0) return ParseResult::Overflow;
            ++drop;
        }
    }
    result.low_ = static_cast<std::uint32_t>(integer);
    result.mid_ = static_cast<std::uint32_t>(integer >> 32);
    result.high_ = static_cast<std::uint32_t>(integer >> 64);
    // The sign is dropped where rounding left zero.
    result.flags_ = (static_cast<std::uint32_t>(scale) << 16) | (negative && integer != 0 ? SignBit : 0);
    value = result;
    return ParseResult::Ok;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal value;
    if (ParseInto(text, value) != ParseResult::Ok) return std::nullopt;
    return value;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal value;
    switch (ParseInto(text, value)) {
        case ParseResult::Ok: return value;
        case ParseResult::Overflow: throw OverflowException("Value was either too large or too small for a Decimal.");
        default: throw FormatException("Input string was not in a correct format.");
    }
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    if (!IsZero()) result.flags_ ^= SignBit;
    return result;
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Zeros are settled before the signs, or a stored negative zero would differ from plain zero.
    if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
    if (a.IsNegative() != b.IsNegative()) return false;
    // Compare without the trailing zeros that only the scale asked for.
    auto normalise = [](const Decimal& d, int& scale) {
        Wide value = IntegerOf(d.Low(), d.Mid(), d.High());
        scale = d.Scale();
        // 1.50 goes from 150 with scale 2 to 15 with scale 1. The loop stops at scale 0, so 100
        // stays 100 and each value has one form to compare.
        while (scale > 0 && value % 10 == 0) {
            value /= 10;
            --scale;
        }
        return value;
    };
    int scaleA = 0;
    int scaleB = 0;
    const Wide valueA = normalise(a, scaleA);
    const Wide valueB = normalise(b, scaleB);
    return scaleA == scaleB && valueA == valueB;
}

}  // namespace Halvoran
