/*
 * Checks a decimal number made of a 96-bit integer, a scale from 0 to 28 and a sign. A table
 * drives text through TryParse, ToString and Parse again, which shows what the scale keeps and
 * where digits are rounded or refused. The other tests cover the exceptions behind a refusal,
 * equality across scales, and the four words that FromBits takes and the accessors return.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/ExceptionTypes.h"
#include "base/numbers/Decimal.h"

using Halvoran::Decimal;

namespace {

// One row of the table; scale is not looked at when printed is null.
struct TextCase {
    const char* name;
    const char* text;
    // The invariant text the parsed value prints as; null where the text is refused.
    const char* printed;
    int scale;
};

class DecimalTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalTextTest, ParsesAndPrintsInvariantText) {
    const TextCase& c = GetParam();
    const auto parsed = Decimal::TryParse(c.text);
    // A refused text must give an empty optional, and there is nothing further to compare.
    if (!c.printed) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ToString(), c.printed);
    // The scale is checked apart from the text because equality between decimals would not notice
    // a difference in it.
    EXPECT_EQ(parsed->Scale(), c.scale);
    // The printed form reads back as the same words.
    const Decimal again = Decimal::Parse(parsed->ToString());
    EXPECT_EQ(again.Flags(), parsed->Flags());
    EXPECT_EQ(again.Low(), parsed->Low());
}

// An exponent shifts the scale: 25e-4 is the integer 25 with scale 4, while 1.5E+3 would need a
// scale below zero, so the integer grows to 1500 with scale 0. Places past the 28th are rounded:
// 1.5 units of the last place become 2. The largest integer is 2^96 - 1, so the number one above
// it is refused, as is 1e29.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalTextTest,
    ::testing::Values(TextCase{"Whole", "42", "42", 0}, TextCase{"TrailingZerosKeepTheScale", "1.50", "1.50", 2},
                      TextCase{"Negative", "-0.001", "-0.001", 3}, TextCase{"LeadingPlusAndBlanks", "  +7.25 ", "7.25", 2},
                      TextCase{"ZeroHasNoSign", "-0.00", "0.00", 2},
                      TextCase{"ThousandsSeparators", "1,234,567.5", "1234567.5", 1},
                      TextCase{"ExponentMovesThePoint", "1.5E+3", "1500", 0},
                      TextCase{"NegativeExponent", "25e-4", "0.0025", 4},
                      TextCase{"LargestValue", "79228162514264337593543950335", "79228162514264337593543950335", 0},
                      TextCase{"SmallestValue", "-79228162514264337593543950335", "-79228162514264337593543950335", 0},
                      TextCase{"TwentyEightPlaces", "0.1234567890123456789012345678", "0.1234567890123456789012345678",
                               28},
                      TextCase{"PlacesPastTwentyEightRoundHalfAwayFromZero", "0.00000000000000000000000000015",
                               "0.0000000000000000000000000002", 28},
                      TextCase{"DigitsPastNinetySixBitsRound", "7.9228162514264337593543950335",
                               "7.9228162514264337593543950335", 28},
                      TextCase{"TwentyNineSignificantDigitsRoundToFit", "1.00000000000000000000000000005",
                               "1.0000000000000000000000000001", 28},
                      TextCase{"OverflowRefused", "79228162514264337593543950336", nullptr, 0},
                      TextCase{"OverflowByExponentRefused", "1e29", nullptr, 0},
                      TextCase{"LettersRefused", "12a", nullptr, 0}, TextCase{"EmptyRefused", "", nullptr, 0},
                      TextCase{"PointAloneRefused", ".", nullptr, 0}, TextCase{"ExponentWithoutDigits", "1e", nullptr, 0}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(DecimalTest, ParseNamesWhyATextIsRefused) {
    // Well-formed but too large, as opposed to the second text, which is no number at all.
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), Halvoran::OverflowException);
    EXPECT_THROW(Decimal::Parse("1.2.3"), Halvoran::FormatException);
}

TEST(DecimalTest, EqualityIgnoresTheScaleButTheWordsKeepIt) {
    EXPECT_EQ(Decimal::Parse("1.5"), Decimal::Parse("1.500"));
    // Negating zero must still leave something equal to zero.
    EXPECT_EQ(Decimal::Parse("0"), -Decimal::Parse("0.0"));
    EXPECT_FALSE(Decimal::Parse("1.5") == Decimal::Parse("-1.5"));
    EXPECT_FALSE(Decimal::Parse("1.5") == Decimal::Parse("15"));
    // A decimal made from an integer has scale 0, yet equals -12.0 with scale 1.
    EXPECT_EQ(Decimal(std::int64_t{-12}), Decimal::Parse("-12.0"));
    EXPECT_EQ(Decimal(std::int64_t{-12}).ToString(), "-12");
}

TEST(DecimalTest, WordsCarryTheIntegerScaleAndSign) {
    const Decimal value = Decimal::Parse("-1.50");
    EXPECT_EQ(value.Low(), 150u);
    EXPECT_EQ(value.Mid(), 0u);
    EXPECT_EQ(value.High(), 0u);
    // The top bit is the sign and bits 16 to 23 hold the scale: -1.50 is the integer 150, scale 2,
    // negative, hence 80 02 in the upper half.
    EXPECT_EQ(value.Flags(), 0x80020000u);
    const Decimal big = Decimal::Parse("79228162514264337593543950335");
    // The largest value has its 96 bits set, spread over three words of 32.
    EXPECT_EQ(big.Low(), 0xFFFFFFFFu);
    EXPECT_EQ(big.Mid(), 0xFFFFFFFFu);
    EXPECT_EQ(big.High(), 0xFFFFFFFFu);
    // The words go in from low to high, with the flags last.
    EXPECT_EQ(Decimal::FromBits(150, 0, 0, 0x80020000u), value);
    // A scale past 28 or bits outside the scale and sign are no decimal.
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, 29u << 16), Halvoran::ArgumentException);
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, 1u), Halvoran::ArgumentException);
}

}  // namespace
