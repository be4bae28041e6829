#pragma once

#include <cstdint>

namespace Halvoran::FilteredLogger {

// A line has exactly one of Info, Warning, Error; filters are masks of them.
enum class Severity : std::uint32_t {
    None = 0,
    Info = 1,
    Warning = 2,
    Error = 4,
    All = 7,
};

constexpr Severity operator|(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr Severity operator&(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr Severity& operator|=(Severity& a, Severity b) { return a = a | b; }

// A filter passes a line when the two masks share a bit.
constexpr bool Passes(Severity filter, Severity severity) { return (filter & severity) != Severity::None; }

// The filter that stored configurations default to: all 31 low bits rather than All, so that
// masks written by the configuration tools keep passing every severity.
inline constexpr Severity DefaultSeverityFilter = static_cast<Severity>(2147483647u);

}  // namespace Halvoran::FilteredLogger
