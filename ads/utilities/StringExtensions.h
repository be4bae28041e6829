#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarvosk::Quillora {

// The SDK's small text helpers.
struct StringExtensions {
    // The parts between separators, empty parts dropped.
    static std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator);
    // The parts between separators, empty parts kept ("a;;b" gives "a", "", "b").
    static std::vector<std::string> Split(std::string_view text, char separator);
    // The same at a separator text; an empty separator gives the whole text.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // ASCII letters upper-cased, as the invariant culture does for the codes and flags the SDK
    // compares ("true", "deu", "tl;br").
    static std::string ToUpperInvariant(std::string_view text);
};

}  // namespace Tarvosk::Quillora
