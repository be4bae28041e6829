#include "base/Guid.h"

#include "base/ExceptionTypes.h"
#include "base/text/InvariantCulture.h"

namespace Halvoran {

namespace {

// Where the text's 32 digits go, as byte indexes: the three groups are written most significant
// digit first but stored little-endian.
constexpr int TextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        const std::uint8_t byte = bytes_[static_cast<std::size_t>(TextOrder[i])];
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    while (!text.empty() && Text::IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && Text::IsWhiteSpace(text.back())) text.remove_suffix(1);
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        text = text.substr(1, 36);
    }
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return std::nullopt;
    std::string_view hex = text;
    std::string compact;
    if (dashed) {
        if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i != 8 && i != 13 && i != 18 && i != 23) compact += text[i];
        }
        hex = compact;
    }
    Bytes bytes{};
    for (int i = 0; i < 16; ++i) {
        const int high = HexValue(hex[static_cast<std::size_t>(2 * i)]);
        const int low = HexValue(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[static_cast<std::size_t>(TextOrder[i])] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    throw FormatException("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
}

}  // namespace Halvoran
