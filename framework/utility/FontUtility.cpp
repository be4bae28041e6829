/*
 * Decides whether a font can draw a label's text and supplies the fallback when it cannot.
 * ValidateText turns the text into UTF-16, puts its units to FontHasCharacter and stops at the
 * first miss, returning DefaultFont. The fallback is a single static reference shared by all
 * callers without a lock.
 */
#include "framework/utility/FontUtility.h"

#include <string>

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "framework/logging/Log.h"

namespace Halvoran::Utility {

namespace {

::Engine::Ref<::Engine::Font>& StoredDefaultFont() {
    static ::Engine::Ref<::Engine::Font> font;
    return font;
}

}  // namespace

::Engine::Ref<::Engine::Font> FontUtility::DefaultFont() {
    auto& font = StoredDefaultFont();
    // Loaded on first need and then kept; after an empty font is set, the next call loads the
    // built-in one again.
    if (!font) font = ::Engine::Font::GetBuiltinResource(::Engine::Font::BuiltinFontFileName);
    return font;
}

void FontUtility::SetDefaultFont(::Engine::Ref<::Engine::Font> font) { StoredDefaultFont() = std::move(font); }

bool FontUtility::FontHasCharacter(const ::Engine::Ref<::Engine::Font>& font, char16_t c) {
    switch (c) {
        case u'\t':
        case u'\n':
        case u'\r':
        case 127:
        case 160:
        case u'\u2019':
            return true;
        default:
            return font && font->HasCharacter(c);
    }
}

::Engine::Ref<::Engine::Font> FontUtility::ValidateText(const ::Engine::Ref<::Engine::Font>& sourceFont, std::string_view text) {
    const icu::UnicodeString units =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    for (int32_t i = 0; i < units.length(); ++i) {
        const char16_t unit = units.charAt(i);
        // A character beyond 16 bits arrives as two surrogates, which a query for one char16_t
        // cannot express: "A" plus an emoji is three units, and only the "A" is checked.
        if (U16_IS_SURROGATE(unit) || FontHasCharacter(sourceFont, unit)) continue;
        std::string character;
        icu::UnicodeString(unit).toUTF8String(character);
        Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", character, static_cast<int>(unit),
                           std::string(text));
        return DefaultFont();
    }
    return sourceFont;
}

}  // namespace Halvoran::Utility
