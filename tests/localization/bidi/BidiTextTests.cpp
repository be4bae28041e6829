/*
 * Checks that text in logical order comes out in display order: right-to-left runs reversed,
 * brackets mirrored, Arabic letters in their joined forms. One table of cases runs against the
 * character data from the resources, while two tests use an object without that data. A second
 * table feeds broken JSON to an object that already holds good data and checks that the old
 * mappings survive the refusal.
 */
#include "localization/bidi/BidiText.h"

#include <gtest/gtest.h>

#include "platform/engine/Resources.h"

namespace {

using Halvoran::Localization::BidiText;

// A missing resource fails through the short circuit, with an empty error text. EXPECT is used
// because gtest's fatal ASSERT macros need a function returning void; the caller gets the object
// even after a failure.
BidiText LoadedFromResources() {
    BidiText bidi;
    const auto data = Engine::Resources::LoadText("Localization/nbidi");
    std::string error;
    EXPECT_TRUE(data && bidi.LoadCharacterData(*data, error)) << error;
    return bidi;
}

struct VisualCase {
    const char* name;
    const char* logical;
    const char* visual;
};

class LogicalToVisualTest : public ::testing::TestWithParam<VisualCase> {};

TEST_P(LogicalToVisualTest, GivesTheDisplayOrder) {
    // Static, so the resource is parsed once per process and shared by the cases, which only read
    // it.
    static const BidiText bidi = LoadedFromResources();
    EXPECT_EQ(bidi.LogicalToVisual(GetParam().logical), GetParam().visual);
}

// In a line that starts with Hebrew the runs trade places: "abc 123" moves to the left as one unit
// and keeps its inner order. In a line that starts with Latin only the Hebrew word is reversed
// where it stands. The names become test names, so gtest needs them unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogicalToVisualTest,
    ::testing::Values(
        VisualCase{"Latin", "Strike (x2)!", "Strike (x2)!"},
        VisualCase{"Hebrew", "\u05E9\u05DC\u05D5\u05DD", "\u05DD\u05D5\u05DC\u05E9"},
        VisualCase{"HebrewInALatinLine", "abc \u05E9\u05DC\u05D5\u05DD def", "abc \u05DD\u05D5\u05DC\u05E9 def"},
        VisualCase{"LatinWithNumbersInAHebrewLineKeepsItsOrder", "\u05E9\u05DC\u05D5\u05DD abc 123",
                   "abc 123 \u05DD\u05D5\u05DC\u05E9"},
        VisualCase{"NumbersInAHebrewLine", "\u05E9\u05DC\u05D5\u05DD 123", "123 \u05DD\u05D5\u05DC\u05E9"},
        VisualCase{"MarkedLineKeepsItsMarkAtTheEnd", "\u200F\u05E9\u05DC\u05D5\u05DD abc",
                   "abc \u05DD\u05D5\u05DC\u05E9\u200F"},
        VisualCase{"BracketsAreMirrored", "\u05E9\u05DC\u05D5\u05DD (abc)", "(abc) \u05DD\u05D5\u05DC\u05E9"},
        VisualCase{"BracketsAroundHebrewAreMirrored", "\u05D0 (\u05D1)", "(\u05D1) \u05D0"},
        // kaf, teh, beh: initial, medial and final forms, then reversed.
        VisualCase{"ArabicIsShaped", "\u0643\u062A\u0628", "\uFE90\uFE98\uFEDB"},
        // seen, lam, alef, meem: lam and alef join into one final ligature.
        VisualCase{"LamAlefBecomesOneLigature", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
        // alef with hamza typed as two characters takes the precomposed letter's form.
        VisualCase{"DecomposedArabicIsComposedBeforeShaping", "\u0627\u0654", "\uFE83"},
        VisualCase{"LinesAreReorderedOneByOne", "\u05D0\u05D1\r\nab\n\u05D2\u05D3",
                   "\u05D1\u05D0\r\nab\n\u05D3\u05D2"},
        VisualCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<VisualCase>& testCase) { return std::string(testCase.param.name); });

TEST(BidiTextTest, WithoutCharacterDataTextIsShapedAndReorderedAsGiven) {
    const BidiText bidi;
    EXPECT_FALSE(bidi.HasCharacterData());
    EXPECT_EQ(bidi.LogicalToVisual("\u05E9\u05DC\u05D5\u05DD"), "\u05DD\u05D5\u05DC\u05E9");
    // The mark stays a separate character and, reversed, comes before its letter.
    EXPECT_EQ(bidi.LogicalToVisual("\u0627\u0654"), "\u0654\uFE8D");
}

TEST(BidiTextTest, MalformedTextReadsAsReplacementCharacters) {
    const BidiText bidi;
    // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
    EXPECT_EQ(bidi.LogicalToVisual("a\xFF" "b"), "a\uFFFD" "b");
}

struct BadData {
    const char* name;
    const char* json;
};

class BadCharacterDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(BadCharacterDataTest, IsRefusedAndKeepsTheDataLoadedBefore) {
    BidiText bidi = LoadedFromResources();
    std::string error;
    EXPECT_FALSE(bidi.LoadCharacterData(GetParam().json, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(bidi.HasCharacterData());
    // U+FE83 needs the two characters composed first. Had the refused load dropped the mappings,
    // the result would be U+0654 U+FE8D, as in the test without data.
    EXPECT_EQ(bidi.LogicalToVisual("\u0627\u0654"), "\uFE83");
}

// The later entries are well formed but for one detail: 03G0 holds a letter that is no hex digit,
// and a composition key of 0041 alone has nothing to combine.
INSTANTIATE_TEST_SUITE_P(
    Data, BadCharacterDataTest,
    ::testing::Values(BadData{"NotJson", "{\"decomMapping\": "},
                      BadData{"NoComposeMapping", R"({"decomMapping": {"00C0": "0041 0300"}})"},
                      BadData{"MappingsNotObjects", R"({"decomMapping": "x", "composeMapping": "y"})"},
                      BadData{"EmptyMappings", R"({"decomMapping": {}, "composeMapping": {}})"},
                      BadData{"DecompositionNotHex",
                              R"({"decomMapping": {"00C0": "0041 03G0"}, "composeMapping": {"0041 0300": "00C0"}})"},
                      BadData{"CompositionOfOneCharacter",
                              R"({"decomMapping": {"00C0": "0041 0300"}, "composeMapping": {"0041": "00C0"}})"},
                      BadData{"SurrogateCodePoint",
                              R"({"decomMapping": {"D800": "0041 0300"}, "composeMapping": {"0041 0300": "00C0"}})"}),
    [](const ::testing::TestParamInfo<BadData>& testCase) { return std::string(testCase.param.name); });

}  // namespace
