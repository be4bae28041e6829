/*
 * Formats amounts, timers and remaining times as short label text. GetFormattedNumber groups small
 * amounts itself and passes the rest to GetFormattedBigNumber, which chooses between grouped
 * digits and a scaled form with a suffix. The two time formatters fill the patterns declared in
 * the header.
 */
#include "ui/utils/NumbersUtility.h"

#include <algorithm>

#include "base/text/Format.h"
#include "base/text/NumberFormatter.h"

namespace Halvoran::UI::Utils {

namespace {

std::string Grouped(std::int64_t number) {
    std::string out;
    Text::NumberFormatter::AppendInt64(out, number, "N0");
    return out;
}

// Single precision on purpose: the shown decimals are those of the float product, as players
// have always seen them.
std::string Scaled(std::int64_t number, float factor, std::string_view pattern, std::string_view suffix) {
    std::string out;
    Text::NumberFormatter::AppendSingle(out, static_cast<float>(number) * factor, pattern);
    out += suffix;
    return out;
}

}  // namespace

std::string NumbersUtility::GetFormattedNumber(std::int64_t number, bool allowRounding) {
    if (number <= 9999) return Grouped(number);
    return GetFormattedBigNumber(number, allowRounding);
}

std::string NumbersUtility::GetFormattedBigNumber(std::int64_t number, bool allowRounding) {
    // Without rounding, only whole thousands are shortened: 12300 stays "12,300", while 2500000
    // becomes "2.5M". A direct call skips the 9999 limit of GetFormattedNumber, so 5000 becomes
    // "5K".
    if (number % 1000 != 0 && !allowRounding) return Grouped(number);
    if (number <= 999'999) return Scaled(number, 0.001F, "#.##", "K");
    if (number <= 999'999'999) return Scaled(number, 0.000001F, "#.##", "M");
    return Scaled(number, 0.000000001F, "#,###.##", "B");
}

std::string NumbersUtility::GetFormattedTimer(float timeInSeconds, bool clampTo0) {
    if (clampTo0 && timeInSeconds < 0.0F) timeInSeconds = 0.0F;
    // 75.9 is cut to 75, which splits into 1 and 15 and shows as "01:15".
    const auto seconds = static_cast<std::int64_t>(timeInSeconds);
    return Text::FormatWith(timeFormat, seconds / 60, seconds % 60);
}

std::string NumbersUtility::GetFormattedTimeLeft(TimeSpan span, bool reportZero, bool clampTo0) {
    std::array<int, 4> times = {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
    if (clampTo0) {
        // Clamping has to come before the search, which would take a negative component for the
        // largest non-zero unit.
        for (int& value : times) value = std::max(value, 0);
    }
    const auto first = std::find_if(times.begin(), times.end(), [](int value) { return value != 0; });
    if (first == times.end()) return {};
    const auto unit = static_cast<std::size_t>(first - times.begin());
    // Seconds have no following unit, and the length test keeps the three-entry twoformats from
    // being indexed at 3. A span of 1 day, 0 hours and 30 minutes gives "1d" without reportZero:
    // the minutes are not looked at.
    if (unit + 1 < times.size() && (times[unit + 1] != 0 || reportZero))
        return Text::FormatWith(twoformats[unit], times[unit], times[unit + 1]);
    return Text::FormatWith(oneformats[unit], times[unit]);
}

bool NumbersUtility::TimeSpanEqualToSeconds(TimeSpan first, TimeSpan second) {
    return first.Days() == second.Days() && first.Hours() == second.Hours() && first.Minutes() == second.Minutes() &&
           first.Seconds() == second.Seconds();
}

}  // namespace Halvoran::UI::Utils
