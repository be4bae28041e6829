#pragma once

#include <string>
#include <string_view>

namespace Halvoran::Utility {

// Short identifiers over 62 characters whose successors sort after them (for ids of equal
// length, in character-code order).
class SimpleGuid {
public:
    // In ascending character-code order.
    static constexpr std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    // Each character drawn uniformly from Chars. Negative lengths throw ArgumentOutOfRangeException.
    static std::string NewGuid(int length);
    // Chars[0] repeated.
    static std::string FirstGuid(int length);
    // The successor: "0" for an empty id; an id of only "z" grows by one character unless
    // maxLength (when positive) forbids it, which throws Exception "Unable to create next guid
    // within provided length.".
    static std::string NextGuid(std::string_view previousGuid, int maxLength = -1);
    // FirstGuid(length) when the previous id is shorter than length, else its successor within
    // length.
    static std::string NextGuidOfLength(std::string_view previousGuid, int length);
};

}  // namespace Halvoran::Utility
