#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvoran {

// The platform's 128-bit decimal: a 96-bit unsigned integer, a scale of 0 to 28 (the power of
// ten it is divided by) and a sign. The scale is part of the value's text ("1.50" keeps its two
// places), not of its identity: 1.5 and 1.50 compare equal. Stored data carries the four 32-bit
// words as they are, so they are kept exactly.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    // Whole numbers, scale 0.
    Decimal(std::int64_t value);  // NOLINT(google-explicit-constructor): a whole number is a decimal
    // From the stored words: the low, middle and high words of the integer and the flags word
    // (scale in bits 16-23, sign in bit 31, every other bit zero). Anything else is an
    // ArgumentException, as the platform refuses such words.
    static Decimal FromBits(std::uint32_t low, std::uint32_t mid, std::uint32_t high, std::uint32_t flags);

    std::uint32_t Low() const { return low_; }
    std::uint32_t Mid() const { return mid_; }
    std::uint32_t High() const { return high_; }
    std::uint32_t Flags() const { return flags_; }
    int Scale() const { return static_cast<int>((flags_ >> 16) & 0xFF); }
    bool IsNegative() const { return (flags_ & SignBit) != 0; }
    bool IsZero() const { return low_ == 0 && mid_ == 0 && high_ == 0; }

    // Invariant text: an optional minus, the digits, and a point followed by exactly Scale()
    // digits when the scale is not zero ("-1.50", "0.001", "7"). Zero has no sign.
    std::string ToString() const;

    // Invariant number text: blanks around, a leading sign, "," group separators in the whole
    // part, a "." point and an exponent ("1.5E+3"). Digits past 28 places, or past what 96 bits
    // hold, are rounded half away from zero; a value whose whole part does not fit 96 bits is
    // refused. TryParse gives none for both; Parse throws FormatException or OverflowException.
    static std::optional<Decimal> TryParse(std::string_view text);
    static Decimal Parse(std::string_view text);

    Decimal operator-() const;
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    static constexpr std::uint32_t SignBit = 0x80000000u;
    static constexpr std::uint32_t ScaleMask = 0x00FF0000u;

    enum class ParseResult { Ok, BadFormat, Overflow };
    static ParseResult ParseInto(std::string_view text, Decimal& value);

    std::uint32_t low_ = 0;
    std::uint32_t mid_ = 0;
    std::uint32_t high_ = 0;
    std::uint32_t flags_ = 0;
};

}  // namespace Halvoran
