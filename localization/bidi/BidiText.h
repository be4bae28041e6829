#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halvoran::Localization {

// Right-to-left text for labels: Arabic contextual shaping, then reordering from logical to
// visual order by the Unicode Bidirectional Algorithm with mirrored paired characters. The
// shipped character data ("Localization/nbidi": canonical decompositions and compositions)
// composes decomposed input before shaping, so that a letter typed as base plus mark takes the
// presentation form of the precomposed letter. Bidirectional classes, shaping and mirroring
// come from ICU. Main thread only.
class BidiText {
public:
    // Reads the JSON object with the members "decomMapping" (code point -> its canonical
    // decomposition) and "composeMapping" (pair of code points -> their primary composite), all
    // written as hexadecimal code points separated by spaces. On any fault nothing is kept, the
    // data loaded before stays, and the error says what was wrong.
    bool LoadCharacterData(std::string_view jsonText, std::string& error);

    // Whether character data has been loaded; without it text is shaped and reordered as given.
    bool HasCharacterData() const { return !composition_.empty(); }

    // The text in display order. Each line (line feed, carriage return or both end one) takes
    // its base direction from its first strong character, and the line breaks stay where they
    // were. Malformed UTF-8 reads as U+FFFD.
    std::string LogicalToVisual(std::string_view utf8) const;

    // The right-to-left step of texts and labels: a text whose first character is of class R or
    // AL is marked with U+200F first, then the whole is put in display order.
    std::string ApplyBiDi(std::string_view utf8) const;

private:
    std::u16string Composed(const std::u16string& text) const;
    void Decompose(char32_t codePoint, std::u32string& out) const;
    std::u16string VisualLine(const std::u16string& line) const;

    std::unordered_map<char32_t, std::u32string> decomposition_;
    std::unordered_map<std::uint64_t, char32_t> composition_;
};

}  // namespace Halvoran::Localization
