#pragma once

#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"

namespace Halvoran::Text {

// Invariant text of time spans: the standard formats "c", "g", "G" and custom patterns, and
// the lenient reading of the constant and general forms (see TimeSpan::ToString and Parse).
class TimeSpanFormat {
public:
    static void Append(std::string& out, TimeSpan value, std::string_view format);
    static bool TryParse(std::string_view text, TimeSpan& result);
};

}  // namespace Halvoran::Text
