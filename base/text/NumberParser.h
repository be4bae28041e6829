#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace Halvoran::Text {

// Which parts a number text may have, as the invariant culture reads them: white space
// (tab to carriage return, blank), "+"/"-" before or after, parentheses for negative values,
// "." decimal point, "," group separators, an exponent, the currency sign "¤", or hexadecimal
// digits alone.
enum class NumberStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowLeadingSign = 0x4,
    AllowTrailingSign = 0x8,
    AllowParentheses = 0x10,
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,
    AllowExponent = 0x80,
    AllowCurrencySymbol = 0x100,
    AllowHexSpecifier = 0x200,

    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(NumberStyles styles, NumberStyles flag) { return (styles & flag) == flag; }

// Parsing of invariant number text. On failure (not a number of that form, fraction digits for
// an integer type, out of the type's range) the functions return false and leave value as it
// was. Floating point overflows to an infinity, as the runtime the formats come from does, and
// also reads "Infinity", "-Infinity" and "NaN" in any letter case.
template <std::integral T>
    requires(!std::same_as<T, bool>)
bool TryParseInteger(std::string_view text, T& value, NumberStyles styles = NumberStyles::Integer);

bool TryParseDouble(std::string_view text, double& value,
                    NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
bool TryParseSingle(std::string_view text, float& value,
                    NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands);
// "true" or "false" in any letter case, blanks around allowed.
bool TryParseBoolean(std::string_view text, bool& value);

inline bool TryParseInt32(std::string_view text, std::int32_t& value, NumberStyles styles = NumberStyles::Integer) {
    return TryParseInteger(text, value, styles);
}
inline bool TryParseInt64(std::string_view text, std::int64_t& value, NumberStyles styles = NumberStyles::Integer) {
    return TryParseInteger(text, value, styles);
}
inline bool TryParseUInt32(std::string_view text, std::uint32_t& value, NumberStyles styles = NumberStyles::Integer) {
    return TryParseInteger(text, value, styles);
}
inline bool TryParseUInt64(std::string_view text, std::uint64_t& value, NumberStyles styles = NumberStyles::Integer) {
    return TryParseInteger(text, value, styles);
}

}  // namespace Halvoran::Text
