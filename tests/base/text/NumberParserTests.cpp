/*
 * Checks the parsers that turn text into integers, floating-point numbers and flags under a set of
 * allowed styles. They report success through the returned bool and write the value through a
 * reference, so two small helpers turn that into an optional for comparison. The tests move from
 * the default styles to wider ones, then to limits, special values and single rounding. Some read
 * back what the formatter wrote, which ties both directions together.
 */
#include "base/text/NumberParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/text/Format.h"

namespace Halvoran::Text {
namespace {

// Yields an empty optional on refusal, so a refused text cannot be mistaken for a parsed zero. T
// decides the accepted range.
template <typename T>
std::optional<T> ParseInteger(std::string_view text, NumberStyles styles = NumberStyles::Integer) {
    T value{};
    if (!TryParseInteger(text, value, styles)) return std::nullopt;
    return value;
}

// By default it takes exponents and thousands separators; the tests pass narrower or wider styles
// to change that.
std::optional<double> ParseDouble(std::string_view text, NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands) {
    double value = 0;
    if (!TryParseDouble(text, value, styles)) return std::nullopt;
    return value;
}

TEST(NumberParser, IntegersTakeAnOptionalSignDigitsAndBlanksAround) {
    // The sign must touch the digits, so "- 5" fails while blanks outside the number pass. Points,
    // commas and exponents are refused under the default style even when the value is whole. The
    // limits are tried on both sides: 2147483647 fits and 2147483648 does not.
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"42", 42}, {" -17 ", -17}, {"+5", 5}, {"\t7\n", 7}, {"-0", 0}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999999", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"-", std::nullopt}, {"- 5", std::nullopt}, {"1 2", std::nullopt},
        {"1.0", std::nullopt}, {"1,000", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt}, {"12a", std::nullopt},
        {"++1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger<std::int32_t>(c.text), c.expected);
    }
}

TEST(NumberParser, IntegerRangesFollowTheType) {
    EXPECT_EQ(ParseInteger<std::uint8_t>("255"), std::uint8_t{255});
    EXPECT_EQ(ParseInteger<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::int8_t>("-128"), std::int8_t{-128});
    EXPECT_EQ(ParseInteger<std::int16_t>("32768"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint32_t>("-1"), std::nullopt);
    // A minus sign is acceptable for an unsigned type as long as the value is zero.
    EXPECT_EQ(ParseInteger<std::uint32_t>("-0"), 0u);
    EXPECT_EQ(ParseInteger<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(ParseInteger<std::uint64_t>("18446744073709551616"), std::nullopt);
}

TEST(NumberParser, IntegerStylesWidenTheAcceptedForms) {
    // Decimals are accepted when they are zero; the 1.5 in the next check would lose its fraction
    // and is refused.
    EXPECT_EQ(ParseInteger<std::int32_t>("1,234.00", NumberStyles::Number), 1234);
    EXPECT_EQ(ParseInteger<std::int32_t>("1.5", NumberStyles::Number), std::nullopt);
    EXPECT_EQ(ParseInteger<std::int32_t>("12-", NumberStyles::Number), -12);
    EXPECT_EQ(ParseInteger<std::int32_t>("(12)", NumberStyles::Any), -12);
    // The exponent is applied before the whole-number check: 1.2 times 1000 leaves no fraction.
    EXPECT_EQ(ParseInteger<std::int32_t>("1.2e3", NumberStyles::Any), 1200);
    EXPECT_EQ(ParseInteger<std::int32_t>("\xC2\xA4 5", NumberStyles::Any), 5);
    // An opening parenthesis means negative and must be closed.
    EXPECT_EQ(ParseInteger<std::int32_t>("(12", NumberStyles::Any), std::nullopt);
    // Hexadecimal digits are read as the bit pattern of the type, so eight F make -1 in 32 bits.
    EXPECT_EQ(ParseInteger<std::int32_t>("FFFFFFFF", NumberStyles::HexNumber), -1);
    EXPECT_EQ(ParseInteger<std::uint16_t>(" ffff ", NumberStyles::HexNumber), std::uint16_t{0xFFFF});
    // Five digits need 17 bits and do not fit into 16.
    EXPECT_EQ(ParseInteger<std::uint16_t>("10000", NumberStyles::HexNumber), std::nullopt);
    EXPECT_EQ(ParseInteger<std::int32_t>("-1", NumberStyles::HexNumber), std::nullopt);
}

// Callers can set a default beforehand and rely on it after a failed parse.
TEST(NumberParser, FailureLeavesTheValueAlone) {
    int value = 7;
    EXPECT_FALSE(TryParseInt32("nope", value));
    EXPECT_EQ(value, 7);
    double number = 1.5;
    EXPECT_FALSE(TryParseDouble("1..2", number));
    EXPECT_EQ(number, 1.5);
}

TEST(NumberParser, FloatingPointReadsEveryInvariantForm) {
    // Digits may be absent on one side of the point but not on both, and an exponent needs digits
    // of its own. A value too small for a double becomes 0 rather than a failure, as 1e-400 shows,
    // and surplus digits are rounded to the nearest double.
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"0.1", 0.1}, {" -2.5e-3 ", -0.0025}, {"1,234.5", 1234.5}, {".5", 0.5}, {"5.", 5.0}, {"1E+20", 1e20},
        {"1.7976931348623157E+308", 1.7976931348623157e308}, {"4.9E-324", 5e-324}, {"1e-400", 0.0},
        {"123456789012345678901234567890", 1.2345678901234568e29}, {"0.30000000000000004", 0.30000000000000004},
        {"1e", std::nullopt}, {"1e+", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt}, {"", std::nullopt},
        {"1 000", std::nullopt}, {"0x1p3", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.expected);
    }
}

TEST(NumberParser, FloatingPointSpecialValues) {
    // Too large a number gives infinity here, unlike the integers, where overflow is a refusal.
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble(" Infinity "), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    // Negative zero compares equal to zero, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
    EXPECT_EQ(ParseDouble("Inf"), std::nullopt);
    float single = 0;
    // Lies above the largest float, about 3.4028235e38, though a double could hold it.
    ASSERT_TRUE(TryParseSingle("3.5e38", single));
    EXPECT_TRUE(std::isinf(single));
}

TEST(NumberParser, AnyStyleTakesCurrencyParenthesesAndTrailingSign) {
    // Parentheses negate the value, and the currency sign may stand inside them.
    EXPECT_EQ(ParseDouble("(\xC2\xA4" "1,234.50)", NumberStyles::Any), -1234.5);
    EXPECT_EQ(ParseDouble("12.5-", NumberStyles::Any), -12.5);
    // The Float style allows neither a trailing sign nor, in the next check, thousands separators.
    EXPECT_EQ(ParseDouble("12.5-", NumberStyles::Float), std::nullopt);
    EXPECT_EQ(ParseDouble("1,000", NumberStyles::Float), std::nullopt);
}

TEST(NumberParser, SingleRoundsOnceToTheNearestFloat) {
    float value = 0;
    ASSERT_TRUE(TryParseSingle("0.1", value));
    EXPECT_EQ(value, 0.1f);
    // Halfway between two floats but not between two doubles: a double detour would round twice.
    ASSERT_TRUE(TryParseSingle("1.00000005960464477539062500000001", value));
    // The text is slightly above 1 + 2^-24. A double would lose that excess, and the tie left over
    // would go to the even neighbour 1.
    EXPECT_EQ(value, std::nextafter(1.0f, 2.0f));
}

TEST(NumberParser, ShortestTextReadsBackToTheSameValue) {
    const double doubles[] = {0.1, 1.0 / 3.0, 1e20, 5e-324, 1.7976931348623157e308, 123456.789, -2.5e-7};
    // The comparison is exact: the shortest text must still single out one value, down to the
    // smallest and up to the largest double.
    for (double d : doubles) {
        double back = 0;
        ASSERT_TRUE(TryParseDouble(ToInvariantString(d), back)) << d;
        EXPECT_EQ(back, d);
    }
    // A float cannot hold 16777217, so the literal is already 16777216 before it is formatted.
    const float singles[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, 16777217.0f};
    for (float f : singles) {
        float back = 0;
        ASSERT_TRUE(TryParseSingle(ToInvariantString(f), back)) << f;
        EXPECT_EQ(back, f);
    }
}

TEST(NumberParser, Booleans) {
    bool value = false;
    // Case and surrounding blanks do not matter, but the word must be true or false; "yes" and "1"
    // are refused below.
    EXPECT_TRUE(TryParseBoolean(" TRUE ", value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(TryParseBoolean("false", value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(TryParseBoolean("yes", value));
    EXPECT_FALSE(TryParseBoolean("1", value));
}

}  // namespace
}  // namespace Halvoran::Text
