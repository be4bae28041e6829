/*
 * Answers which characters a font covers and how much room they take, by arithmetic on code
 * points. Creation puts the ranges in sorted, merged form, and the coverage lookup relies on that
 * form for its binary search. Both the measuring and the text request go through that lookup
 * first. A shared list owns the fonts, while callers get references to them.
 */
#include "platform/engine/Font.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/text/Utf8.h"

namespace Engine {

namespace {

// The fonts alive, owned here since no scene holds assets. Destroyed ones are dropped when the
// next font is made.
std::vector<std::shared_ptr<Font>>& Fonts() {
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

Ref<Font>& BuiltinFont() {
    static Ref<Font> font;
    return font;
}

// What the built-in font covers: Latin with its supplements and extensions, Greek, Cyrillic,
// Hebrew, Arabic with its presentation forms, and the common punctuation, currency and
// letter-like signs. No CJK, no emoji: text in those falls back to other fonts.
const std::vector<GlyphRange>& BuiltinGlyphs() {
    static const std::vector<GlyphRange> glyphs = {
        {0x0020, 0x007E}, {0x00A0, 0x024F}, {0x02B0, 0x02FF}, {0x0300, 0x036F}, {0x0370, 0x03FF},
        {0x0400, 0x052F}, {0x0590, 0x05FF}, {0x0600, 0x06FF}, {0x1E00, 0x1EFF}, {0x2000, 0x206F},
        {0x20A0, 0x20CF}, {0x2100, 0x214F}, {0xFB1D, 0xFB4F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF},
    };
    return glyphs;
}

// Width of a glyph in quarters of the em, by the rule FontMetrics describes.
int EmWidthInQuarters(char32_t c) {
    // Marks and invisible format characters take no room of their own.
    const bool zeroWidth = (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05C7) || (c >= 0x064B && c <= 0x065F) ||
                           c == 0x0670 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
                           (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
    if (zeroWidth) return 0;
    // Space must be tested before the final line, which would give it the default half em.
    if (c == U' ') return 1;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 4 : 2;
}

// Sorts the ranges by start and joins those that overlap or touch, dropping inverted ones. The
// built-in 0x02B0-0x02FF, 0x0300-0x036F, 0x0370-0x03FF and 0x0400-0x052F become the single range
// 0x02B0-0x052F.
std::vector<GlyphRange> Normalized(std::vector<GlyphRange> ranges) {
    std::erase_if(ranges, [](const GlyphRange& range) { return range.first > range.last; });
    std::sort(ranges.begin(), ranges.end(), [](const GlyphRange& a, const GlyphRange& b) { return a.first < b.first; });
    std::vector<GlyphRange> merged;
    for (const GlyphRange& range : ranges) {
        // The + 1 joins neighbours with no gap between them. Taking the larger end keeps a
        // contained range from shrinking the merged one: 10-50 followed by 20-30 stays 10-50.
        if (!merged.empty() && range.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    return merged;
}

}  // namespace

Font::Font(CreationKey, std::string name, std::vector<GlyphRange> glyphs, FontMetrics metrics)
    : Object(std::move(name)), glyphs_(Normalized(std::move(glyphs))), metrics_(std::move(metrics)) {
    // The measuring code divides by this size, so it has to be at least 1.
    if (metrics_.fontSize < 1) metrics_.fontSize = 1;
}

Ref<Font> Font::Create(std::string name, std::vector<GlyphRange> glyphs, FontMetrics metrics) {
    auto& fonts = Fonts();
    std::erase_if(fonts, [](const std::shared_ptr<Font>& font) { return font->IsDestroyed(); });
    fonts.push_back(std::make_shared<Font>(CreationKey{}, std::move(name), std::move(glyphs), std::move(metrics)));
    return Ref<Font>::From(fonts.back().get());
}

Ref<Font> Font::GetBuiltinResource(std::string_view fileName) {
    if (fileName != BuiltinFontFileName) return {};
    Ref<Font>& builtin = BuiltinFont();
    // The reference tests false before the first request and after the font is destroyed; either
    // way a new font is made here.
    if (!builtin) builtin = Create(std::string(BuiltinFontName), BuiltinGlyphs());
    return builtin;
}

bool Font::HasCharacter(char32_t character) const {
    // Finds the first range ending at or after the character; it covers the character only if it
    // also starts no later. For 0x0250 in the built-in font that is the range starting at 0x02B0,
    // so the answer is no.
    auto range = std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                                  [](const GlyphRange& r, char32_t value) { return r.last < value; });
    return range != glyphs_.end() && range->first <= character;
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) const {
    info = {};
    if (!HasCharacter(character)) return false;
    const int em = metrics_.fontSize;
    // Multiplying before dividing keeps precision: at an em of 18 a half-width glyph is 2 * 18 / 4
    // = 9 wide, and the height 18 * 3 / 4 truncates to 13.
    CharacterInfo own{EmWidthInQuarters(character) * em / 4, em * 3 / 4};
    // An override replaces both measures, and the first match wins. It cannot add coverage, since
    // uncovered characters have already returned.
    for (const auto& [glyph, measures] : metrics_.glyphs) {
        if (glyph == character) {
            own = measures;
            break;
        }
    }
    const int target = metrics_.dynamic && size > 0 ? size : em;
    // Scales from the font's own size and rounds to the nearest pixel: an advance of 8 at size 16
    // becomes 12 at size 24. Bold's extra pixel is added afterwards, so it does not scale.
    info.advance = static_cast<int>(std::lround(static_cast<double>(own.advance) * target / em));
    info.glyphHeight = static_cast<int>(std::lround(static_cast<double>(own.glyphHeight) * target / em));
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ++info.advance;
    return true;
}

bool Font::RequestCharactersInTexture(std::string_view text, int, FontStyle) const {
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = Halvoran::Text::Utf8::Decode(text, at);
        // Steps by the decoded length, so a multi-byte character is checked once. Empty text never
        // enters the loop and succeeds.
        at += decoded.length;
        if (decoded.value == U'\n' || decoded.value == U'\r' || decoded.value == U'\t') continue;
        if (!HasCharacter(decoded.value)) return false;
    }
    return true;
}

}  // namespace Engine
