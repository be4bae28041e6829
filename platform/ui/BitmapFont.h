#pragma once

namespace Engine::UI {

// The small built-in dot font the canvas painter writes labels with: printable ASCII in 5 x 8
// dots (capitals and digits take the upper seven rows, descenders the eighth), in cells of
// Advance x LineHeight dots. Any other character is drawn as a box outline, so that a text the
// table cannot show is still visibly there.
class BitmapFont {
public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 8;
    static constexpr int Advance = 6;
    static constexpr int LineHeight = 10;

    static bool HasGlyph(char32_t character);
    // Whether the dot at column x (0 at the left) and row y (0 at the top) of the character's
    // glyph is set; false outside the glyph.
    static bool Dot(char32_t character, int x, int y);
};

}  // namespace Engine::UI
