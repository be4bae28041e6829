#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// An inclusive range of code points that a font has glyphs for.
struct GlyphRange {
    char32_t first = 0;
    char32_t last = 0;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// The size of one glyph in pixels at the size it was asked for.
struct CharacterInfo {
    int advance = 0;
    int glyphHeight = 0;
};

// A font's own measures, in pixels at its own size. Glyph widths follow a fixed rule since
// nothing is rasterised: ideographs, kana, Hangul and full-width forms fill the em, a space a
// quarter of it, marks and invisible format characters nothing, anything else half; glyphs are
// three quarters of the em tall. `glyphs` overrides the rule per character, for fonts whose
// measures a test fixes.
struct FontMetrics {
    int fontSize = 16;
    int lineHeight = 19;
    bool dynamic = true;
    std::vector<std::pair<char32_t, CharacterInfo>> glyphs;
};

// A font asset: a name, the set of characters it can draw and their measures. Nothing is
// rasterised in the headless engine; labels ask which characters a font covers and how much
// room they take. Fonts are assets, not scene objects: they outlive scene changes and world
// resets, and end only when destroyed. Main thread only.
class Font final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // The file the font every engine build carries is loaded by, and the name the font has.
    static constexpr std::string_view BuiltinFontFileName = "Arial.ttf";
    static constexpr std::string_view BuiltinFontName = "Arial";

    Font(CreationKey, std::string name, std::vector<GlyphRange> glyphs, FontMetrics metrics);

    static Ref<Font> Create(std::string name, std::vector<GlyphRange> glyphs, FontMetrics metrics = {});

    // The engine's built-in font by its file name, the same object on every call until it is
    // destroyed (then a new one); none for any other name.
    static Ref<Font> GetBuiltinResource(std::string_view fileName);

    bool HasCharacter(char32_t character) const;

    // The size the font's measures are given at, its line height there, and whether it can
    // render at any size (a dynamic font) rather than only at its own.
    int FontSize() const { return metrics_.fontSize; }
    int LineHeight() const { return metrics_.lineHeight; }
    bool Dynamic() const { return metrics_.dynamic; }

    // The glyph's measures at `size` (0: the font's own size; a font that is not dynamic always
    // answers at its own size); bold styles are one pixel wider per glyph. False, with the info
    // cleared, for a character the font has no glyph for.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0,
                          FontStyle style = FontStyle::Normal) const;

    // Prepares the text's characters (UTF-8) for drawing at the size and style. Nothing is
    // rasterised here, so the request fails exactly when a character has no glyph; line breaks
    // and tabs are laid out by the label and always succeed.
    bool RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal) const;

private:
    std::vector<GlyphRange> glyphs_;  // sorted, merged
    FontMetrics metrics_;
};

}  // namespace Engine
