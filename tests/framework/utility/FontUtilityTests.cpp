/*
 * Checks which characters count as present in a font, when a text is moved to the default font,
 * and which font that is. The default font is static state shared by all callers, and it can be
 * destroyed from outside while references to it remain.
 */
#include "framework/utility/FontUtility.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::Utility::FontUtility;

class FontUtilityTest : public ::testing::Test {
protected:
    // An empty reference drops the font a test has set, so the next test starts from the built-in
    // one.
    void TearDown() override { FontUtility::SetDefaultFont({}); }

    Engine::Ref<Engine::Font> latinOnly = Engine::Font::Create("Latin", {{0x20, 0x7E}});
    Engine::Ref<Engine::Font> noGlyphs = Engine::Font::Create("Empty", {});
    TestSupport::LogCapture log;
};

TEST_F(FontUtilityTest, LayoutCharactersCountAsPresentInEveryFont) {
    // These characters are accepted with a font that has no glyphs and even with no font at all,
    // whereas 'A' needs a real glyph.
    for (char16_t c : {u'\t', u'\n', u'\r', char16_t(127), char16_t(160), u'\u2019'}) {
        EXPECT_TRUE(FontUtility::FontHasCharacter(noGlyphs, c)) << int(c);
        EXPECT_TRUE(FontUtility::FontHasCharacter({}, c)) << int(c);
    }
    EXPECT_TRUE(FontUtility::FontHasCharacter(latinOnly, u'A'));
    EXPECT_FALSE(FontUtility::FontHasCharacter(latinOnly, u'\u00E9'));
    EXPECT_FALSE(FontUtility::FontHasCharacter({}, u'A'));
}

TEST_F(FontUtilityTest, TextWithAMissingCharacterFallsBackToTheDefaultFontWithAWarning) {
    EXPECT_EQ(FontUtility::ValidateText(latinOnly, "Strike!\n"), latinOnly);
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(FontUtility::ValidateText(latinOnly, "Caf\u00E9 \u00FC"), FontUtility::DefaultFont());
    // Two characters are missing but one warning is expected: the check stops at the first, which
    // is 233.
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              std::vector<std::string>{"Unsupported character \u00E9 (233) in text \"Caf\u00E9 \u00FC\""});
}

TEST_F(FontUtilityTest, SurrogatesAreNotChecked) {
    // In UTF-16 this character is the pair D83C DFB3. Both halves are passed over, so the font is
    // kept although its range ends at 0x7E.
    EXPECT_EQ(FontUtility::ValidateText(latinOnly, "Score \U0001F3B3"), latinOnly);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(FontUtilityTest, TheDefaultFontIsTheBuiltInOneUntilAnotherIsSetAndAlive) {
    auto builtin = FontUtility::DefaultFont();
    ASSERT_TRUE(builtin);
    EXPECT_EQ(builtin->Name(), "Arial");
    EXPECT_EQ(builtin, Engine::Font::GetBuiltinResource("Arial.ttf"));
    EXPECT_FALSE(Engine::Font::GetBuiltinResource("Comic.ttf"));
    EXPECT_TRUE(builtin->HasCharacter(0x05D0));
    EXPECT_FALSE(builtin->HasCharacter(0x4E2D));

    FontUtility::SetDefaultFont(latinOnly);
    EXPECT_EQ(FontUtility::DefaultFont(), latinOnly);
    // The reference still points at the destroyed object, so DefaultFont() has to ask whether the
    // font is alive, not merely whether one was set.
    Engine::Object::DestroyImmediate(latinOnly.Get());
    EXPECT_EQ(FontUtility::DefaultFont(), builtin);

    // A destroyed built-in font is loaded again.
    Engine::Object::DestroyImmediate(builtin.Get());
    auto reloaded = FontUtility::DefaultFont();
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, builtin);
}

}  // namespace
