/*
 * Checks that emoji are removed from UTF-8 text while letters, digits and punctuation of many
 * scripts stay as they are. Each row passes its input through one static call and compares the
 * whole result.
 */
#include "ui/utils/TextUtility.h"

#include <gtest/gtest.h>

namespace {

using Halvoran::UI::Utils::TextUtility;

struct StripCase {
    const char* name;
    // A std::string and not a character pointer, because one input holds a null character in its
    // middle.
    std::string input;
    std::string stripped;
};

class StripEmotesTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripEmotesTest, RemovesEmojiAndKeepsLetters) {
    EXPECT_EQ(TextUtility::StripEmotesFromString(GetParam().input), GetParam().stripped);
}

// Joiners, variation selectors and skin tones must go with their emoji, or invisible characters
// would remain. In the keycap case only U+FE0F and U+20E3 go, since the 1 is an ordinary digit.
// The explicit length 3 keeps the text after the null.
INSTANTIATE_TEST_SUITE_P(
    Names, StripEmotesTest,
    ::testing::Values(
        StripCase{"LatinIsKept", "Bowler_42", "Bowler_42"},
        StripCase{"EmojiBetweenLettersGoes", "Pin\U0001F3B3Pal", "PinPal"},
        StripCase{"PictographsInTheBasicPlaneGo", "Sun\u2600\uFE0F Star\u2B50", "Sun Star"},
        StripCase{"FamilySequenceGoesWhole", "a\U0001F468\u200D\U0001F469\u200D\U0001F467b", "ab"},
        StripCase{"SkinToneGoes", "hi\U0001F44B\U0001F3FD", "hi"},
        StripCase{"FlagGoes", "GB\U0001F1EC\U0001F1E7", "GB"},
        StripCase{"KeycapLeavesItsDigit", "No1\uFE0F\u20E3", "No1"},
        StripCase{"NullCharacterGoes", std::string("a\0b", 3), "ab"},
        StripCase{"KoreanIsKept", "\uAE40\uBBFC\uC218", "\uAE40\uBBFC\uC218"},
        StripCase{"IdeographsFromU8000AreKept", "\u9F8D\u738B", "\u9F8D\u738B"},
        StripCase{"KanaIsKept", "\u30B5\u30AF\u30E9", "\u30B5\u30AF\u30E9"},
        StripCase{"LettersBeyondTheBasicPlaneAreKept", "\U00020BB7\u91CE\u5BB6", "\U00020BB7\u91CE\u5BB6"},
        StripCase{"ArabicAndHebrewAreKept", "\u0633\u0644\u0627\u0645 \u05E9\u05DC\u05D5\u05DD",
                  "\u0633\u0644\u0627\u0645 \u05E9\u05DC\u05D5\u05DD"},
        StripCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<StripCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
