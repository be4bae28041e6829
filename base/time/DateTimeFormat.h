#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"

namespace Halvoran::Text {

// Invariant text of date-times: standard format letters and custom patterns (see
// DateTime::ToString), and the names and patterns that parsing shares.
class DateTimeFormat {
public:
    static void Append(std::string& out, const DateTime& value, std::string_view format);

    // The invariant pattern of a standard format letter ("s" -> "yyyy'-'MM'-'dd'T'HH':'mm':'ss"),
    // empty for a letter that is none.
    static std::string_view StandardPattern(char format);

    static const std::array<std::string_view, 12> MonthNames;
    static const std::array<std::string_view, 12> AbbreviatedMonthNames;
    static const std::array<std::string_view, 7> DayNames;  // from Sunday
    static const std::array<std::string_view, 7> AbbreviatedDayNames;
    static constexpr std::string_view AMDesignator = "AM";
    static constexpr std::string_view PMDesignator = "PM";
    static constexpr std::string_view EraName = "A.D.";
};

}  // namespace Halvoran::Text
