#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"

namespace Halvoran::UI::Utils {

// The one culture-invariant style of amounts, timers and remaining times on every screen:
// "9,999", "12.35K", "2.5M", "1,234B", "01:15", "2d 5h". The two-unit time formats separate
// their parts with a no-break space so that a label never wraps between them.
class NumbersUtility {
public:
    static constexpr std::string_view timeFormat = "{0:D2}:{1:D2}";
    static constexpr std::array<std::string_view, 4> oneformats = {"{0:d}d", "{0:d}h", "{0:d}m", "{0:d}s"};
    static constexpr std::array<std::string_view, 3> twoformats = {"{0:d}d\u00A0{1:d}h", "{0:d}h\u00A0{1:d}m",
                                                                   "{0:d}m\u00A0{1:d}s"};

    // Up to 9999 (negative numbers too) with thousands separators, above that the big form.
    static std::string GetFormattedNumber(std::int64_t number, bool allowRounding);

    // Whole thousands, or any number when rounding is allowed, in K, M or B with up to two
    // decimals; any other number with thousands separators.
    static std::string GetFormattedBigNumber(std::int64_t number, bool allowRounding);

    // Minutes and seconds, the seconds cut toward zero; minutes run past 59 (6000 -> "100:00").
    // A negative time shows as it is ("00:-03") unless clampTo0.
    static std::string GetFormattedTimer(float timeInSeconds, bool clampTo0);

    // The largest non-zero unit of days, hours, minutes and seconds, with the next one when it
    // is non-zero or reportZero is set ("1d", "1d 0h", "59s"); the empty string for no time.
    // With clampTo0 every negative component counts as zero.
    static std::string GetFormattedTimeLeft(TimeSpan span, bool reportZero, bool clampTo0);

    // Equal to the second: fractions of a second are ignored.
    static bool TimeSpanEqualToSeconds(TimeSpan first, TimeSpan second);
};

}  // namespace Halvoran::UI::Utils
