#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/utility/TextCaseFormat.h"

namespace Halvoran::Utility {

// Text helpers for labels: casing by culture and right-to-left detection. Texts are UTF-8;
// positions are counted in UTF-16 units, as the content that names them counts. A culture is a
// locale name ("tr-TR", "en_US"); no culture means the process's current culture, and the
// empty name is the invariant culture. Main thread only.
class TextUtility {
public:
    using Culture = std::optional<std::string_view>;

    // Raw gives the text back; the other formats convert with the culture. A value outside the
    // enumeration is an ArgumentOutOfRangeException on "format".
    static std::string ToCase(std::string_view item, TextCaseFormat format, Culture culture = std::nullopt);

    // Every sentence (a piece between delimiters) starts with an upper-case letter, the rest of
    // it is lower case; the text is trimmed first, and the delimiters stay where they were.
    static std::string ToSentenceCase(std::string_view item, std::string_view delimiter = ".",
                                      Culture culture = std::nullopt);
    static std::string ToSentenceCase(std::string_view item, Culture culture) {
        return ToSentenceCase(item, ".", culture);
    }

    // Lower case by the culture, then the first letter of every word in upper case by the
    // current culture's rule.
    static std::string ToTitleCase(std::string_view item, Culture culture = std::nullopt);

    // The text as a label shows it when it does not wrap: only the casing changes, the reading
    // direction is left to the label.
    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat,
                                                              Culture cultureInfo = std::nullopt);

    // Whether any character is of a right-to-left class (R or AL). A lone surrogate goes to the
    // error policy with the text and its UTF-16 units, and the answer is then false.
    static bool IsAnyCharacterRightToLeft(std::string_view text);

    // Whether the character at the UTF-16 position is of class R or AL. A position outside the
    // text is an ArgumentOutOfRangeException, a lone surrogate there an ArgumentException.
    static bool IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText);
};

}  // namespace Halvoran::Utility
