#include "framework/utility/TextUtility.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "base/text/Utf8.h"

namespace {

using Halvoran::Utility::TextCaseFormat;
using Halvoran::Utility::TextUtility;

// UTF-8 of one code point; surrogate code points come out in the three-byte form that text
// converted leniently from UTF-16 carries.
std::string Utf8(char32_t c) {
    if (c < 0xD800 || c > 0xDFFF) {
        std::string out;
        Halvoran::Text::Utf8::Append(out, c);
        return out;
    }
    return {static_cast<char>(0xED), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(TextUtilityTest, SentenceCaseStartsEverySentenceUpperAndKeepsTheDelimiters) {
    struct Case {
        const char* text;
        const char* delimiter;
        const char* expected;
    };
    const Case cases[] = {
        {"hello. wORLD.", ".", "Hello. World."},
        {"   \t ", ".", ""},
        {"", ".", ""},
        {"  one. TWO  ", ".", "One. Two"},
        {"first.   second", ".", "First.   Second"},
        {"a..b", ".", "A..B"},
        {"a. .b.", ".", "A..B."},  // a blank sentence adds nothing but its delimiter
        {"wow! SUCH! case", "!", "Wow! Such! Case"},
        {"one -- TWO -- three", " -- ", "One -- Two -- Three"},
        {"hELLO. wORLD.", "", "Hello. world."},
        {"élan. ÉTÉ", ".", "Élan. Été"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::ToSentenceCase(c.text, c.delimiter, "en-US"), c.expected);
    }
}

TEST(TextUtilityTest, CaseFormatsConvertWithTheGivenCulture) {
    struct Case {
        const char* text;
        TextCaseFormat format;
        const char* culture;
        std::string expected;
    };
    const Case cases[] = {
        {"ıstanbul ISTANBUL", TextCaseFormat::Raw, "tr-TR", "ıstanbul ISTANBUL"},
        {"istanbul", TextCaseFormat::UpperCase, "tr-TR", Utf8(0x130) + "STANBUL"},
        {"istanbul", TextCaseFormat::UpperCase, "en-US", "ISTANBUL"},
        {"TITLE", TextCaseFormat::LowerCase, "tr_TR", "t" + Utf8(0x131) + "tle"},
        {"TITLE", TextCaseFormat::LowerCase, "", "title"},
        {"strike. SPARE. gutter", TextCaseFormat::SentenceCase, "en-US", "Strike. Spare. Gutter"},
        {"hELLO wORLD, it's a SPLIT-second", TextCaseFormat::TitleCase, "en-US", "Hello World, It's A Split-Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::ToCase(c.text, c.format, c.culture), c.expected);
        // The label helper only cases the text, whichever direction it reads in.
        EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString(c.text, true, c.format, c.culture), c.expected);
    }
}

TEST(TextUtilityTest, AnUnknownCaseFormatIsRefused) {
    try {
        TextUtility::ToCase("text", static_cast<TextCaseFormat>(5));
        FAIL() << "expected an argument error";
    } catch (const Halvoran::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "format");
        EXPECT_NE(error.Message().find("Unsupported TextCaseFormat"), std::string::npos);
    }
}

TEST(TextUtilityTest, RightToLeftDetectionFollowsTheFixedTable) {
    struct Case {
        std::string text;
        bool expected;
    };
    const Case cases[] = {
        {"", false},
        {"Strike and spare", false},
        {Utf8(0x05E9) + Utf8(0x05DC) + Utf8(0x05D5) + Utf8(0x05DD), true},  // Hebrew
        {"score " + Utf8(0x0645) + Utf8(0x0631), true},                     // Arabic after Latin
        {Utf8(0x05BD), false},
        {Utf8(0x05BE), true},
        {Utf8(0x05EA), true},
        {Utf8(0x05EB), false},
        {Utf8(0x200F), true},  // right-to-left mark
        {Utf8(0xFEFC), true},
        {Utf8(0xFEFD), false},
        {Utf8(0x10800), true},  // beyond the basic plane, read as one code point
        {Utf8(0x10B7F), true},
        {Utf8(0x10B80), false},
        {Utf8(0x1F3B3), false},                          // bowling emoji
        {Utf8(0xD802) + Utf8(0xDC00), true},             // the pair of U+10800, written unit by unit
        {std::string("\xFF\xFE", 2) + "abc", false},     // malformed bytes are no characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft(c.text), c.expected);
    }
}

TEST(TextUtilityTest, ALoneSurrogateGoesToTheErrorPolicyWithTheTextsUnits) {
    const std::string text = "A" + Utf8(0xD800) + "B";
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(text));
        ASSERT_EQ(policy.reported.size(), 1u);
        const std::string expected = "System.Exception: Exception in Right-To-Left text validation.\nOriginal string:\n" +
                                     text + "\nHex string dump:\n41 D800 42\nInner exception:\nFound a high surrogate";
        EXPECT_EQ(policy.reported[0].substr(0, expected.size()), expected);
    }
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(true);
        EXPECT_THROW(TextUtility::IsAnyCharacterRightToLeft(Utf8(0xDC00)), Halvoran::Exception);
    }
}

TEST(TextUtilityTest, CharacterClassIsReadAtAUtf16Position) {
    const std::string text = "a" + Utf8(0x1F3B3) + Utf8(0x05D0);  // units: a, pair, alef
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(text, 0));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(text, 1));
    EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(text, 3));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("", 7));
    EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(text, 2), Halvoran::ArgumentException);  // inside the pair
    EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(text, 4), Halvoran::ArgumentOutOfRangeException);
}

}  // namespace
