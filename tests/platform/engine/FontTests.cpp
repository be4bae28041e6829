/*
 * Checks how a font measures its characters, using a dynamic font that scales and a fixed one that
 * does not, both created afresh for a test and destroyed after it. A last test looks up the
 * built-in font by its file name.
 */
#include "platform/engine/Font.h"

#include <gtest/gtest.h>

namespace {

using Engine::CharacterInfo;
using Engine::Font;
using Engine::FontStyle;

class FontTest : public ::testing::Test {
protected:
    void TearDown() override {
        // No frame runs in these tests, so a deferred destruction would have no frame end to
        // happen at.
        for (auto* font : {dynamicFont.Get(), fixedFont.Get()}) Engine::Object::DestroyImmediate(font);
    }

    // Covers basic Latin, Chinese characters and general punctuation at size 20 with line height
    // 24. W has measured values of its own, advance 15 and height 16.
    Engine::Ref<Font> dynamicFont =
        Font::Create("Dynamic", {{0x20, 0x7E}, {0x4E00, 0x9FFF}, {0x2000, 0x206F}}, {20, 24, true, {{U'W', {15, 16}}}});
    Engine::Ref<Font> fixedFont = Font::Create("Fixed", {{0x20, 0x7E}}, {20, 24, false, {}});
};

TEST_F(FontTest, GlyphsAreMeasuredAtTheRequestedSize) {
    struct Case {
        char32_t character;
        int size;
        FontStyle style;
        int advance;
        int height;
    };
    // Size 0 means the font's own 20. There a letter advances half the size, a space a quarter, a
    // Chinese character the full size and the mark U+200F nothing. Height is three quarters: 15,
    // or 7.5 rounded to 8 at size 10. Bold adds 1 to the advance, and the values of W double at
    // size 40.
    for (const Case& c : {Case{U'a', 0, FontStyle::Normal, 10, 15}, Case{U' ', 0, FontStyle::Normal, 5, 15},
                          Case{U'\u4E2D', 0, FontStyle::Normal, 20, 15}, Case{U'\u200F', 0, FontStyle::Normal, 0, 15},
                          Case{U'a', 10, FontStyle::Normal, 5, 8}, Case{U'a', 0, FontStyle::Bold, 11, 15},
                          Case{U'W', 0, FontStyle::Normal, 15, 16}, Case{U'W', 40, FontStyle::Italic, 30, 32}}) {
        CharacterInfo info;
        EXPECT_TRUE(dynamicFont->GetCharacterInfo(c.character, info, c.size, c.style)) << int(c.character);
        EXPECT_EQ(info.advance, c.advance) << int(c.character) << " at " << c.size;
        EXPECT_EQ(info.glyphHeight, c.height) << int(c.character) << " at " << c.size;
    }
}

TEST_F(FontTest, AFontThatIsNotDynamicAnswersAtItsOwnSize) {
    CharacterInfo info;
    EXPECT_TRUE(fixedFont->GetCharacterInfo(U'a', info, 40));
    EXPECT_EQ(info.advance, 10);
    EXPECT_EQ(fixedFont->FontSize(), 20);
    EXPECT_EQ(fixedFont->LineHeight(), 24);
    EXPECT_FALSE(fixedFont->Dynamic());
}

TEST_F(FontTest, MissingCharactersHaveNoGlyphAndFailARequest) {
    // Starting from 3 shows that a failed lookup resets the advance to 0.
    CharacterInfo info{3, 3};
    EXPECT_FALSE(dynamicFont->GetCharacterInfo(U'\u05D0', info));
    EXPECT_EQ(info.advance, 0);
    // Line breaks and tabs are outside the font's ranges and still do not fail the request.
    EXPECT_TRUE(dynamicFont->RequestCharactersInTexture("Hi \u4E2D\n\tx", 12));
    EXPECT_FALSE(dynamicFont->RequestCharactersInTexture("Hi \u05D0", 12));
}

TEST(BuiltinFontTest, IsLoadedByItsFileNameAndNamedArial) {
    const auto builtin = Font::GetBuiltinResource(Font::BuiltinFontFileName);
    ASSERT_TRUE(builtin);
    EXPECT_EQ(builtin->Name(), "Arial");
    EXPECT_FALSE(Font::GetBuiltinResource("Arial"));
}

}  // namespace
