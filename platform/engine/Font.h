#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// An inclusive range of code points that a font has glyphs for.
struct GlyphRange {
    char32_t first = 0;
    char32_t last = 0;
};

// A font asset: a name and the set of characters it can draw. Nothing is rasterised in the
// headless engine; text components only ask which characters a font covers. Fonts are assets,
// not scene objects: they outlive scene changes and world resets, and end only when destroyed.
// Main thread only.
class Font final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // The file name of the font every engine build carries.
    static constexpr std::string_view BuiltinFontName = "Arial.ttf";

    Font(CreationKey, std::string name, std::vector<GlyphRange> glyphs);

    static Ref<Font> Create(std::string name, std::vector<GlyphRange> glyphs);

    // The engine's built-in font by its file name, the same object on every call until it is
    // destroyed (then a new one); none for any other name.
    static Ref<Font> GetBuiltinResource(std::string_view fileName);

    bool HasCharacter(char32_t character) const;

private:
    std::vector<GlyphRange> glyphs_;  // sorted, merged
};

}  // namespace Engine
