#pragma once

#include <string_view>

namespace Halvoran::Text {

// The invariant culture's characters as the number, date-time and identifier texts read them.
// Digits are ASCII only.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// White space as the platform trims it around parsed values: the space and tab to carriage return.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The generic currency sign that stands for the invariant culture's currency.
inline constexpr std::string_view CurrencySymbol = "\xC2\xA4";

}  // namespace Halvoran::Text
