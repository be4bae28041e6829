#pragma once

#include <string_view>

#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Utility {

// Glyph checks for labels: text that a font cannot draw is shown in the default font instead.
// Main thread only.
class FontUtility {
public:
    // The font text falls back to; the engine's built-in font unless one was set. A set font
    // that has been destroyed gives way to the built-in one again.
    static ::Engine::Ref<::Engine::Font> DefaultFont();
    static void SetDefaultFont(::Engine::Ref<::Engine::Font> font);

    // Control characters that labels lay out themselves (tab, line feed, carriage return, 127),
    // the no-break space and the typographic apostrophe count as present in every font. A
    // missing font has no glyphs.
    static bool FontHasCharacter(const ::Engine::Ref<::Engine::Font>& font, char16_t c);

    // The source font when it has every character of the text (surrogates are not checked),
    // otherwise a warning naming the first missing character and the default font.
    static ::Engine::Ref<::Engine::Font> ValidateText(const ::Engine::Ref<::Engine::Font>& sourceFont, std::string_view text);
};

}  // namespace Halvoran::Utility
