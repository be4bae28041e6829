#include "platform/engine/Font.h"

#include <algorithm>
#include <memory>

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

std::vector<GlyphRange> Normalized(std::vector<GlyphRange> ranges) {
    std::erase_if(ranges, [](const GlyphRange& range) { return range.first > range.last; });
    std::sort(ranges.begin(), ranges.end(), [](const GlyphRange& a, const GlyphRange& b) { return a.first < b.first; });
    std::vector<GlyphRange> merged;
    for (const GlyphRange& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    return merged;
}

}  // namespace

Font::Font(CreationKey, std::string name, std::vector<GlyphRange> glyphs)
    : Object(std::move(name)), glyphs_(Normalized(std::move(glyphs))) {}

Ref<Font> Font::Create(std::string name, std::vector<GlyphRange> glyphs) {
    auto& fonts = Fonts();
    std::erase_if(fonts, [](const std::shared_ptr<Font>& font) { return font->IsDestroyed(); });
    fonts.push_back(std::make_shared<Font>(CreationKey{}, std::move(name), std::move(glyphs)));
    return Ref<Font>::From(fonts.back().get());
}

Ref<Font> Font::GetBuiltinResource(std::string_view fileName) {
    if (fileName != BuiltinFontName) return {};
    Ref<Font>& builtin = BuiltinFont();
    if (!builtin) builtin = Create(std::string(BuiltinFontName), BuiltinGlyphs());
    return builtin;
}

bool Font::HasCharacter(char32_t character) const {
    auto range = std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                                  [](const GlyphRange& r, char32_t value) { return r.last < value; });
    return range != glyphs_.end() && range->first <= character;
}

}  // namespace Engine
