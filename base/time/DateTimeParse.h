#pragma once

#include <string_view>

#include "base/time/DateTime.h"

namespace Halvoran::Text {

// Reading of invariant date-time text (see DateTime::TryParse and TryParseExact).
class DateTimeParse {
public:
    static bool TryParse(std::string_view text, DateTimeStyles styles, DateTime& result);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles, DateTime& result);
};

}  // namespace Halvoran::Text
