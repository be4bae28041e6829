/*
 * Pins down composite formatting, where items such as {0,5:D3} in a text are replaced by
 * arguments, against long tables of expected texts. The two parameterised suites send a format and
 * a single argument through Format. The plain tests mostly use FormatWith, which takes its
 * arguments directly, and cover braces, alignment, errors and argument types. Rounding has a table
 * to itself, because its outcome depends on the exact binary value behind a decimal literal.
 * ToInvariantString is held to the same output as a bare {0}.
 */
#include "base/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/ExceptionTypes.h"
#include "base/time/TimeSpan.h"

namespace Halvoran::Text {
namespace {

// One format, one argument and the text they must give. The argument's type matters as much as its
// value: -1 as an int prints eight hexadecimal digits, as a std::int16_t four and as a
// std::int64_t sixteen.
struct FormatCase {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Puts the format into gtest's report of a failing case, since the generated test name holds just
// a number.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << '"' << c.format << '"'; }

// Serves two tables: formatted numbers, and the default texts further down. In a custom pattern,
// commas after the last digit place divide by a thousand each, so #,##0,, turns 123456789 into
// 123.456789 and prints 123. Semicolons separate sections for positive, negative and zero values.
// With 0.0;(0.0);zero the value 0.01 rounds to nothing and so takes the zero section, while -3
// under 0;;none finds its section empty and falls back to the first one with a minus sign.
class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

// What the number after a format letter means depends on the letter. After D and X it is a minimum
// count of digits, filled with zeros and not counting the sign, so -42 under D5 is -00042. After
// F, N, E, P and C it is the count of decimals, and after G the count of significant digits. Thus
// 12355 gives 1.24e+004 under e2 and 1.24E+04 under G3; G also writes the shorter exponent.
TEST_P(CompositeFormatTest, WritesInvariantText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.format, {c.arg}), c.expected);
}

// Expected texts are what the runtime these formats come from writes with the invariant culture.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CompositeFormatTest,
    ::testing::Values(
        // The formats the system's own texts use.
        FormatCase{"{0:N0}", 1234567, "1,234,567"}, FormatCase{"{0:N0}", 99.5, "100"},
        FormatCase{"{0:N0}", -0.4, "-0"}, FormatCase{"{0:D2}", 7, "07"}, FormatCase{"{0:D2}", 123, "123"},
        FormatCase{"{0:d}d", 3, "3d"}, FormatCase{"\\u{0:x4}", std::uint16_t{0x0B}, "\\u000b"},
        FormatCase{"{0:x4}", 0xFEFF, "feff"}, FormatCase{"{0:0.0} ", 12.25, "12.3 "},
        FormatCase{"{0:0.0} ", 12.0f / 1.6f, "7.5 "}, FormatCase{"{0:#}%", 45.6, "46%"},
        FormatCase{"{0:#}%", 0.0, "%"}, FormatCase{"{0:N3}", 16.0 / 9.0, "1.778"},
        FormatCase{"{0:N4}", 1234.5f, "1,234.5000"},
        // Standard numeric formats on integers.
        FormatCase{"{0:D5}", -42, "-00042"}, FormatCase{"{0:D}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        FormatCase{"{0:X}", -1, "FFFFFFFF"}, FormatCase{"{0:x}", std::int16_t{-1}, "ffff"},
        FormatCase{"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"}, FormatCase{"{0:X8}", 0x2c45e, "0002C45E"},
        FormatCase{"{0:x}", std::uint64_t{0}, "0"}, FormatCase{"{0:N}", 1234, "1,234.00"},
        FormatCase{"{0:F3}", -5, "-5.000"}, FormatCase{"{0:E}", 12345, "1.234500E+004"},
        FormatCase{"{0:e2}", 12355, "1.24e+004"}, FormatCase{"{0:G3}", 12355, "1.24E+04"},
        FormatCase{"{0:G}", 100, "100"}, FormatCase{"{0:G2}", 100, "1E+02"}, FormatCase{"{0:P}", 1, "100.00 %"},
        FormatCase{"{0:P0}", -12, "-1,200 %"}, FormatCase{"{0:C}", 1234, "\xC2\xA4" "1,234.00"},
        FormatCase{"{0:C0}", -1234, "(\xC2\xA4" "1,234)"}, FormatCase{"{0:N0}", std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
        // Standard numeric formats on floating point (rounding has its own table below).
        FormatCase{"{0:F2}", 0.375, "0.38"}, FormatCase{"{0:F0}", 3.5, "4"}, FormatCase{"{0:F2}", -0.001, "-0.00"},
        FormatCase{"{0:F}", 1e21, "1000000000000000000000.00"}, FormatCase{"{0:N}", -1234.5, "-1,234.50"},
        FormatCase{"{0:E}", 12345.6789, "1.234568E+004"}, FormatCase{"{0:e4}", 12345.6789, "1.2346e+004"},
        FormatCase{"{0:E0}", 5.5, "6E+000"}, FormatCase{"{0:E2}", 0.0, "0.00E+000"},
        FormatCase{"{0:G5}", 1234.5678, "1234.6"}, FormatCase{"{0:G2}", 0.000012345, "1.2E-05"},
        FormatCase{"{0:G17}", 0.1, "0.10000000000000001"}, FormatCase{"{0:G20}", 0.1, "0.10000000000000000555"},
        FormatCase{"{0:g}", 1e-7, "1e-07"}, FormatCase{"{0:R}", 0.1, "0.1"}, FormatCase{"{0:r}", 1e300, "1e+300"},
        FormatCase{"{0:P}", 0.5, "50.00 %"}, FormatCase{"{0:P1}", -0.1234, "-12.3 %"},
        FormatCase{"{0:C}", -1234.567, "(\xC2\xA4" "1,234.57)"}, FormatCase{"{0:F2}", 0.1f, "0.10"},
        // Custom patterns.
        FormatCase{"{0:0.00}", 3.14159, "3.14"}, FormatCase{"{0:0.00}", 2.0, "2.00"}, FormatCase{"{0:#.##}", 2.0, "2"},
        FormatCase{"{0:#,##0}", 1234567.891, "1,234,568"}, FormatCase{"{0:#,##0}", 12, "12"},
        FormatCase{"{0:00}", 7, "07"}, FormatCase{"{0:000}", -5, "-005"}, FormatCase{"{0:0}", 0.5, "1"},
        FormatCase{"{0:0}", 2.5, "3"}, FormatCase{"{0:0.0}", 0.25, "0.3"}, FormatCase{"{0:0.0}", -0.04, "-0.0"},
        FormatCase{"{0:0.0}", 1e20, "100000000000000000000.0"}, FormatCase{"{0:0%}", 0.256, "26%"},
        FormatCase{"{0:0\xE2\x80\xB0}", 0.0256, "26\xE2\x80\xB0"}, FormatCase{"{0:#,##0,,}", 123456789, "123"},
        FormatCase{"{0:0.###E+00}", 12345.0, "1.235E+04"}, FormatCase{"{0:0.0e0}", 0.00012, "1.2e-4"},
        FormatCase{"{0:0.0;(0.0);zero}", -2.5, "(2.5)"}, FormatCase{"{0:0.0;(0.0);zero}", 0, "zero"},
        FormatCase{"{0:0.0;(0.0);zero}", 0.01, "zero"}, FormatCase{"{0:0;;none}", -3, "-3"},
        FormatCase{"{0:'#'0 \"ms\"}", 15, "#15 ms"}, FormatCase{"{0:\\#0}", 15, "#15"},
        FormatCase{"{0:[0]}", 42, "[42]"}),
    [](const ::testing::TestParamInfo<FormatCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

// Like FormatCase, but with a name that becomes the test's name, so it must be unique and made of
// characters gtest accepts there.
struct RoundingCase {
    const char* name;
    const char* format;
    FormatArg arg;
    const char* expected;
};

// The name is enough to find the row, so the format is not printed.
std::ostream& operator<<(std::ostream& os, const RoundingCase& c) { return os << c.name; }

// Custom patterns carry a limit of their own: a double gives at most 15 significant digits and a
// float 7, with zeros after them. So 1.000030517578125 in 18 places prints 1.000030517578130000. A
// shorter pattern must still round the exact value once: rounding 2.675 to 15 digits first would
// make it a true tie and print 2.68, where 2.67 is expected.
class NumberRoundingTest : public ::testing::TestWithParam<RoundingCase> {};

// A tie moves away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, where rounding half to
// even would stop at 2. A carry may lengthen the number or raise the exponent, as 9.5 becomes 10
// under F0 and 1E+001 under E0. Percent, per mille and the scaling comma apply before rounding:
// 0.0625 is 62.5 per mille and prints 63, and 2500 under 0, is 2.5 and prints 3.
TEST_P(NumberRoundingTest, RoundsHalfAwayFromZeroOnTheExactValue) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(Format(c.format, {c.arg}), c.expected);
}

// Ties are values exact in binary (2.5, 0.125, 2.25); near-ties are decimal texts whose binary
// value lies just below (2.675, 1.005) or just above (0.45, -0.05) the half.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, NumberRoundingTest,
    ::testing::Values(
        RoundingCase{"F0Tie", "{0:F0}", 2.5, "3"}, RoundingCase{"F0NegativeTie", "{0:F0}", -2.5, "-3"},
        RoundingCase{"F0HalfBelowOne", "{0:F0}", 0.5, "1"}, RoundingCase{"F0TieCarries", "{0:F0}", 9.5, "10"},
        RoundingCase{"F1Tie", "{0:F1}", 2.25, "2.3"}, RoundingCase{"F2Tie", "{0:F2}", 0.125, "0.13"},
        RoundingCase{"F3NegativeTie", "{0:F3}", -0.0625, "-0.063"}, RoundingCase{"F2NearTieBelow", "{0:F2}", 2.675, "2.67"},
        RoundingCase{"F2NegativeNearTieBelow", "{0:F2}", -2.675, "-2.67"}, RoundingCase{"F1NearTieAbove", "{0:F1}", 0.45, "0.5"},
        RoundingCase{"F1SingleTie", "{0:F1}", 0.25f, "0.3"}, RoundingCase{"F0LargeInteger", "{0:F0}", 1e22, "10000000000000000000000"},
        RoundingCase{"N0Tie", "{0:N0}", 1234.5, "1,235"}, RoundingCase{"N1NegativeTie", "{0:N1}", -1234.25, "-1,234.3"},
        RoundingCase{"P0Tie", "{0:P0}", 0.125, "13 %"}, RoundingCase{"P1NegativeTie", "{0:P1}", -0.0625, "-6.3 %"},
        RoundingCase{"P0NearTieBelow", "{0:P0}", 0.145, "14 %"}, RoundingCase{"C0Tie", "{0:C0}", 2.5, "\xC2\xA4" "3"},
        RoundingCase{"C2NegativeTie", "{0:C}", -0.125, "(\xC2\xA4" "0.13)"}, RoundingCase{"E0Tie", "{0:E0}", 2.5, "3E+000"},
        RoundingCase{"E0TieCarries", "{0:E0}", 9.5, "1E+001"}, RoundingCase{"E1NegativeTie", "{0:e1}", -0.125, "-1.3e-001"},
        RoundingCase{"E1LargeIntegerTie", "{0:E1}", 1.25e17, "1.3E+017"}, RoundingCase{"E1NearTieBelow", "{0:E1}", 1.005, "1.0E+000"},
        RoundingCase{"G1Tie", "{0:G1}", 2.5, "3"}, RoundingCase{"G2NegativeTie", "{0:G2}", -0.125, "-0.13"},
        RoundingCase{"G2TieToScientific", "{0:G2}", 125.0, "1.3E+02"}, RoundingCase{"G3NearTieBelow", "{0:G3}", 2.675, "2.67"},
        RoundingCase{"G15TieAtLastDigit", "{0:G15}", 1.000030517578125, "1.00003051757813"},
        RoundingCase{"ShortestKeepsEveryDigit", "{0}", 2.5, "2.5"}, RoundingCase{"RoundTripKeepsEveryDigit", "{0:R}", 0.125, "0.125"},
        RoundingCase{"IntegerE0Tie", "{0:E0}", 25, "3E+001"}, RoundingCase{"IntegerNegativeG1Tie", "{0:G1}", -25, "-3E+01"},
        RoundingCase{"IntegerD", "{0:D3}", -25, "-025"}, RoundingCase{"IntegerX", "{0:X}", 255, "FF"},
        RoundingCase{"CustomZeroTie", "{0:0}", 2.5, "3"}, RoundingCase{"CustomZeroNegativeTie", "{0:0}", -0.5, "-1"},
        RoundingCase{"CustomHashTie", "{0:#}", 3.5, "4"}, RoundingCase{"CustomTwoDecimalsTie", "{0:0.00}", 0.125, "0.13"},
        RoundingCase{"CustomTwoDecimalsNearTieBelow", "{0:0.00}", 2.675, "2.67"},
        RoundingCase{"CustomTwoDecimalsNegativeNearTieBelow", "{0:0.00}", -1.005, "-1.00"},
        RoundingCase{"CustomOneDecimalNegativeNearTieAbove", "{0:0.0}", -0.05, "-0.1"},
        RoundingCase{"CustomPercentTie", "{0:0%}", 0.125, "13%"}, RoundingCase{"CustomPercentNearTieBelow", "{0:0%}", 0.145, "14%"},
        RoundingCase{"CustomPerMilleTie", "{0:0\xE2\x80\xB0}", 0.0625, "63\xE2\x80\xB0"},
        RoundingCase{"CustomExponentTie", "{0:0.0E+00}", 125.0, "1.3E+02"}, RoundingCase{"CustomExponentNegativeTie", "{0:0e0}", -2.5, "-3e0"},
        RoundingCase{"CustomSignedSectionTie", "{0:0;(0)}", -2.5, "(3)"},
        RoundingCase{"CustomTieAtFifteenthDigit", "{0:0.000000000000000000}", 1.000030517578125, "1.000030517578130000"},
        RoundingCase{"CustomSingleTieAtSeventhDigit", "{0:0.0000000}", 1.0078125f, "1.0078130"},
        RoundingCase{"CustomIntegerTie", "{0:0,}", 2500, "3"}),
    [](const ::testing::TestParamInfo<RoundingCase>& testInfo) { return std::string(testInfo.param.name); });

// Runs through the same test as the number table. A float has to stay a float on the way in, as
// 0.1f widened to double would print 0.10000000149011612. Small values change to an exponent
// between 0.0001 and 0.00001. Infinity ignores a numeric format, negative zero keeps its sign, and
// a null pointer gives empty text.
INSTANTIATE_TEST_SUITE_P(
    DefaultText, CompositeFormatTest,
    ::testing::Values(
        // Shortest text that reads back, scientific beyond 17 (double) or 9 (float) digits of scale.
        FormatCase{"{0}", 0.1, "0.1"}, FormatCase{"{0}", 1.0 / 3.0, "0.3333333333333333"},
        FormatCase{"{0}", -60.0, "-60"}, FormatCase{"{0}", 1e16, "10000000000000000"},
        FormatCase{"{0}", 1e17, "1E+17"}, FormatCase{"{0}", 1e20, "1E+20"},
        FormatCase{"{0}", 123456789012345678.0, "1.2345678901234568E+17"}, FormatCase{"{0}", 0.0001, "0.0001"},
        FormatCase{"{0}", 0.00001, "1E-05"}, FormatCase{"{0}", 5e-324, "5E-324"},
        FormatCase{"{0}", 1.7976931348623157e308, "1.7976931348623157E+308"}, FormatCase{"{0}", -0.0, "-0"},
        FormatCase{"{0}", 0.0, "0"}, FormatCase{"{0}", 0.1f, "0.1"}, FormatCase{"{0}", 1.1f, "1.1"},
        FormatCase{"{0}", 100000000.0f, "100000000"}, FormatCase{"{0}", 1e9f, "1E+09"},
        FormatCase{"{0}", 3.4028235e38f, "3.4028235E+38"}, FormatCase{"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        FormatCase{"{0}", std::numeric_limits<double>::infinity(), "Infinity"},
        FormatCase{"{0:F2}", -std::numeric_limits<float>::infinity(), "-Infinity"},
        FormatCase{"{0}", true, "True"}, FormatCase{"{0}", false, "False"}, FormatCase{"[{0}]", nullptr, "[]"},
        FormatCase{"[{0}]", static_cast<const char*>(nullptr), "[]"}, FormatCase{"{0}", 'x', "x"},
        FormatCase{"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        // Text, flags and absent values take no format.
        FormatCase{"{0:N0}", "text", "text"}, FormatCase{"{0:D2}", true, "True"}),
    [](const ::testing::TestParamInfo<FormatCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST(CompositeFormat, FillsItemsByIndexInAnyOrderAndRepeats) {
    // The index picks the argument, so items may come in a different order from the arguments and
    // use one twice.
    EXPECT_EQ(FormatWith("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(FormatWith("{0}/{1}", "Core", 3), "Core/3");
    EXPECT_EQ(FormatWith("no items"), "no items");
    EXPECT_EQ(FormatWith(""), "");
}

TEST(CompositeFormat, DoubledBracesAreLiteral) {
    // The doubled pair comes out as single braces, and the 5 goes to the item after it.
    EXPECT_EQ(FormatWith("{{0}} {0}", 5), "{0} 5");
    // A text formatted twice: the first pass leaves an item for the second.
    std::string once = FormatWith("[CP] Received waterfalls for {0}. Entries: {{0}}", "Banner");
    EXPECT_EQ(once, "[CP] Received waterfalls for Banner. Entries: {0}");
    // The braces left by the first pass now form a real item. The inserted "Banner" is read as
    // format text this time, so a brace in it would count as well.
    EXPECT_EQ(FormatWith(once, 4), "[CP] Received waterfalls for Banner. Entries: 4");
}

TEST(CompositeFormat, AlignmentPadsWithBlanksCountingUtf16Units) {
    // A negative width puts the blanks behind the text, a positive one in front. The nine
    // characters of gold_pack get 21 blanks to reach 30, and the blank of the format itself
    // follows.
    EXPECT_EQ(FormatWith("ProductId: {0,-30} PurchaseToken: {1}", "gold_pack", "t1"),
              "ProductId: gold_pack                      PurchaseToken: t1");
    EXPECT_EQ(FormatWith("[{0,5}]", 42), "[   42]");
    // The number format applies before the padding: -4 becomes -004, and one blank brings that to
    // five.
    EXPECT_EQ(FormatWith("[{0,5:D3}]", -4), "[ -004]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(FormatWith("[{0,2}]", "longer"), "[longer]");
    // A null argument is empty text but is still padded.
    EXPECT_EQ(FormatWith("[{0,-3}]", nullptr), "[   ]");
    // "é" is one unit, the emoji two, as the stored formats count them.
    EXPECT_EQ(FormatWith("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    // Counting UTF-8 bytes would find four here and add no blank at all.
    EXPECT_EQ(FormatWith("[{0,3}]", "\xF0\x9F\x8E\xB3"), "[ \xF0\x9F\x8E\xB3]");
    // Blanks are allowed around the comma and after the width, though not before the index, as the
    // malformed texts below show.
    EXPECT_EQ(FormatWith("[{0 , -4 :D2}]", 5), "[05  ]");
}

TEST(CompositeFormat, MalformedTextThrowsFormatException) {
    // The cases fall into stray or unclosed braces, missing or non-numeric indexes and widths, a
    // brace inside a format, and numbers too large for an index or width. In "{0}}" the item
    // closes at the first brace, which leaves a single one behind.
    const char* malformed[] = {"{", "}", "a } b", "{0", "{0:N0", "{x}", "{ 0}", "{-1}", "{0,}", "{0,x}",
                               "{0:{1}}", "{0 x}", "{1000000}", "{0,1000000}", "{0}}"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        try {
            // With two arguments the indexes 0 and 1 are valid, so those items can fail only for
            // their form. The item {1000000} must report bad form too, not an index past the
            // arguments.
            Format(text, {1, 2});
            ADD_FAILURE() << "no exception";
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), "Input string was not in a correct format.");
            EXPECT_EQ(e.TypeName(), "System.FormatException");
        }
    }
}

TEST(CompositeFormat, IndexPastTheArgumentsThrowsFormatException) {
    try {
        // Two arguments allow the indexes 0 and 1, so {2} is the first one outside. The text is
        // well formed, hence a different message from the one for malformed text.
        FormatWith("{0} {2}", 1, 2);
        FAIL() << "no exception";
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(),
                  "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    // With no arguments even index 0 is out of range.
    EXPECT_THROW(Format("{0}", {}), FormatException);
}

TEST(CompositeFormat, BadNumericSpecifiersThrow) {
    // Z and Q are no known letters, D and X take integers only, R takes floating point only, and a
    // precision of 100 is one digit too many. The items themselves are well formed, so the fault
    // lies between specifier and argument.
    const std::vector<std::pair<const char*, FormatArg>> cases = {
        {"{0:Z}", 5}, {"{0:D2}", 1.5}, {"{0:X}", 2.0}, {"{0:R}", 5}, {"{0:Q1}", 0.5f}, {"{0:N100}", 1}};
    for (const auto& [text, arg] : cases) {
        SCOPED_TRACE(text);
        try {
            Format(text, {arg});
            ADD_FAILURE() << "no exception";
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), "Format specifier was invalid.");
        }
    }
    // Up to 99 digits of precision are fine.
    EXPECT_EQ(FormatWith("{0:D99}", 1).size(), 99u);
}

// Has no base class or registration; the formatter finds its text through the ToString member
// alone.
struct Money {
    long cents;
    std::string ToString() const { return std::to_string(cents / 100) + "." + std::to_string(cents % 100); }
};

TEST(CompositeFormat, OtherTypesFormatThroughTheirToString) {
    // The text 12.50 has five characters, so a width of seven puts two blanks in front. Alignment
    // works on the result of ToString as on other text.
    EXPECT_EQ(FormatWith("{0,7}", Money{1250}), "  12.50");
    DateTime when(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(FormatWith("{0}", when), "03/05/2024 14:07:09");
    EXPECT_EQ(FormatWith("{0:yyyy-MM-dd}", when), "2024-03-05");
    // The doubled backslash leaves one in the pattern, which makes the colon after it literal.
    EXPECT_EQ(FormatWith("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3)), "01:02:03");
    // A shared pointer is formatted as the object it points to, and an empty one as null.
    EXPECT_EQ(FormatWith("{0}", std::make_shared<Money>(Money{5})), "0.5");
    EXPECT_EQ(FormatWith("[{0}]", std::shared_ptr<Money>()), "[]");
    // The float must not widen behind the pointer either, or more digits would appear.
    EXPECT_EQ(FormatWith("{0}", std::make_shared<float>(0.1f)), "0.1");
}

enum class Suit : std::uint8_t { Hearts = 3 };

TEST(CompositeFormat, EnumerationsFormatAsTheirNumber) {
    // The underlying type is one byte wide, yet the result is the digit 3 and not the character
    // with that code.
    EXPECT_EQ(FormatWith("{0}", Suit::Hearts), "3");
    EXPECT_EQ(FormatWith("{0:x2}", Suit::Hearts), "03");
}

TEST(ToInvariantString, IsWhatAnItemWithoutFormatWrites) {
    // Covers the different kinds of argument: floating point, signed and unsigned integers, a
    // flag, null, text, and types with their own ToString.
    const FormatArg values[] = {0.1, 1e20, 0.1f, -7, std::uint64_t{18}, true, nullptr, "x", DateTime(2000, 1, 2),
                                TimeSpan::FromMilliseconds(1.5)};
    for (const FormatArg& value : values) EXPECT_EQ(ToInvariantString(value), Format("{0}", {value}));
    // Fixed texts guard against the loop above passing because both functions are wrong in the
    // same way.
    EXPECT_EQ(ToInvariantString(1e20), "1E+20");
    // The fraction has seven places, so 1.5 milliseconds show as 0015000.
    EXPECT_EQ(ToInvariantString(TimeSpan::FromMilliseconds(1.5)), "00:00:00.0015000");
}

}  // namespace
}  // namespace Halvoran::Text
