/*
 * Splits text at a separator and upper-cases ASCII letters. The splitting methods all end in the
 * string-view overload, which copies each part, so results do not depend on the input's lifetime.
 */
#include "ads/utilities/StringExtensions.h"

namespace Tarvosk::Quillora {

std::vector<std::string> StringExtensions::SplitWithoutEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (auto& part : Split(text, separator))
        if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

std::vector<std::string> StringExtensions::Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> StringExtensions::Split(std::string_view text, std::string_view separator) {
    // find matches an empty separator without moving on, so the loop below would never end.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest after the last separator is added even when empty: "a;" gives "a" and "", and empty
    // text gives one empty part.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string StringExtensions::ToUpperInvariant(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace Tarvosk::Quillora
