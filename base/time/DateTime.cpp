/*
 * Turns calendar dates into a single tick count and back, and does all date arithmetic on that
 * count. Dates enter through DateToTicks and TimeToTicks and come apart again in SplitDate, while
 * fractional additions pass through UnitsToTicks into AddTicks, where the range is checked. Zone
 * conversions ask localtime_r for the device's offset, directly for a UTC instant and by search
 * for a wall-clock time. Text is handed to DateTimeFormat and DateTimeParse.
 */
#include "base/time/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/ExceptionTypes.h"
#include "base/time/DateTimeFormat.h"
#include "base/time/DateTimeParse.h"

namespace Halvoran {
namespace {

// Entry m - 1 holds the days before month m and entry m those up to its end, so their difference
// is the month's length. The thirteenth entry makes that work for December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 * 365 days plus 97 leap days; a century has 24 leap days unless its last year divides by
// 400.
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr std::int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
constexpr std::int64_t kUnixEpochMilliseconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;

[[noreturn]] void ThrowUnrepresentable(const char* paramName) {
    throw ArgumentOutOfRangeException(paramName, "The added or subtracted value results in an un-representable DateTime.");
}

bool InRange(std::int64_t ticks) { return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks; }

// Counts the days before the date, with a leap day for each earlier leap year. For 2024-03-05, y
// is 2023: 738395 + 505 - 20 + 5 days of whole years, 60 for January and February, and 4 give day
// 738949.
std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw ArgumentOutOfRangeException({}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        throw ArgumentOutOfRangeException({}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    std::int64_t y = year - 1;
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Second 60 is refused, so a leap second cannot be expressed.
std::int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException({}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return (hour * 3600LL + minute * 60LL + second) * TimeSpan::TicksPerSecond;
}

// Month, day and dayOfYear count from 1.
struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Inverse of DateToTicks: peels off cycles of 400, 100, 4 and 1 years, leaving n as the zero-based
// day of the year. Day 738949 gives y400 = 5, y100 = 0, y4 = 5, y1 = 3 and n = 64, so the year is
// 2000 + 20 + 3 + 1 = 2024, and 64 - 60 + 1 makes it March 5.
DateParts SplitDate(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // Day 146096 of a cycle divides to 4 because the fourth century is a day longer; without the
    // cap December 31, 2000 would land in the next year.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    // The fourth year of a group is leap, except in a century's last group (y4 == 24), where only
    // the fourth century's year divides by 400.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 never overshoots the month and the loop only has
    // to step forward.
    int month = (n >> 5) + 1;
    while (n >= days[month]) ++month;
    return DateParts{y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1, month, n - days[month - 1] + 1, n + 1};
}

// Offset of the device's zone, in ticks, at a UTC instant.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    std::int64_t seconds = utcTicks / TimeSpan::TicksPerSecond - kUnixEpochSeconds;
    auto instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Without an answer from the system the zone counts as UTC.
    if (localtime_r(&instant, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC and already includes daylight saving.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset at a wall-clock time: an offset o for which the instant (local - o) shows local.
// Offsets in force a day either side are the candidates; of two that fit (an hour that occurs
// twice) or none (an hour skipped), the smaller, standard one is taken.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // With a zone going from +2 back to +1, 02:30 in the repeated hour fits both offsets and takes
    // +1. In the skipped hour in spring neither fits, and the minimum below also gives +1.
    const std::int64_t candidates[] = {LocalOffsetAtUtc(localTicks - TimeSpan::TicksPerDay), LocalOffsetAtUtc(localTicks),
                                       LocalOffsetAtUtc(localTicks + TimeSpan::TicksPerDay)};
    // A separate flag is needed because 0 is itself a real offset.
    bool found = false;
    std::int64_t best = 0;
    for (std::int64_t offset : candidates) {
        if (LocalOffsetAtUtc(localTicks - offset) == offset && (!found || offset < best)) {
            best = offset;
            found = true;
        }
    }
    if (found) return best;
    return std::min({candidates[0], candidates[1], candidates[2]});
}

// Near either end of the range a zone offset can push a value outside it; conversions stop at the
// limit instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!InRange(ticks))
        throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    // No range check is needed here: the parts are already validated, and even the last
    // millisecond of 9999 lies below MaxTicks.
    ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

// Lets a kind follow the seconds directly, with milliseconds zero.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime DateTime::UtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The clock's own tick length differs between platforms, so it is converted to 100 ns units,
    // dropping anything finer.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -kUnixEpochSeconds;
    constexpr std::int64_t maxSeconds = MaxTicks / TimeSpan::TicksPerSecond - kUnixEpochSeconds;
    // Checked before the arithmetic below, so neither the sum nor the product can overflow.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw ArgumentOutOfRangeException("seconds", "Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime((seconds + kUnixEpochSeconds) * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t minMilliseconds = -kUnixEpochMilliseconds;
    constexpr std::int64_t maxMilliseconds = MaxTicks / TimeSpan::TicksPerMillisecond - kUnixEpochMilliseconds;
    if (milliseconds < minMilliseconds || milliseconds > maxMilliseconds)
        throw ArgumentOutOfRangeException("milliseconds",
                                          "Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime((milliseconds + kUnixEpochMilliseconds) * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Each of these splits the date anew; code that needs several parts, such as AddMonths, calls
// SplitDate once instead.
int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks_).dayOfYear; }

Halvoran::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Halvoran::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    std::int64_t ticks;
    // The builtin catches wraparound of the 64-bit result, which InRange alone could mistake for a
    // valid value. Subtracting directly also avoids negating the smallest TimeSpan, which has no
    // positive counterpart.
    if (__builtin_sub_overflow(ticks_, value.Ticks(), &ticks) || !InRange(ticks)) ThrowUnrepresentable("value");
    return DateTime(Unchecked{}, ticks, kind_);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    std::int64_t ticks;
    if (__builtin_add_overflow(ticks_, value, &ticks) || !InRange(ticks)) ThrowUnrepresentable("value");
    return DateTime(Unchecked{}, ticks, kind_);
}

namespace {

// Whole units are multiplied as integers and only the fraction as a double, so large amounts keep
// their exact ticks: 1.5 seconds is 10,000,000 + 5,000,000.
std::int64_t UnitsToTicks(double value, std::int64_t ticksPerUnit) {
    double maxUnits = static_cast<double>(DateTime::MaxTicks / ticksPerUnit);
    // NaN needs its own test, since every comparison with it is false; infinities fail the size
    // test. Passing values still fit in 64 bits, and AddTicks checks the final date.
    if (std::isnan(value) || std::fabs(value) > maxUnits) ThrowUnrepresentable("value");
    double integral = std::trunc(value);
    return static_cast<std::int64_t>(integral) * ticksPerUnit +
           static_cast<std::int64_t>((value - integral) * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    // Also keeps the month index below far from int overflow.
    if (months < -120'000 || months > 120'000)
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    DateParts date = SplitDate(ticks_);
    int index = date.month - 1 + months;
    int year;
    int month;
    if (index >= 0) {
        month = index % 12 + 1;
        year = date.year + index / 12;
    } else {
        // Division truncates toward zero, so negative indexes need shifting. March 2024 minus 3
        // months has index -1: month 12 + 0 = 12, year 2024 + -12 / 12 = 2023.
        month = 12 + (index + 1) % 12;
        year = date.year + (index - 11) / 12;
    }
    // Must come before DaysInMonth, which would otherwise throw and blame "year" rather than
    // "months".
    if (year < 1 || year > 9999) ThrowUnrepresentable("months");
    int day = std::min(date.day, DaysInMonth(year, month));
    // The remainder carries the time of day over unchanged.
    return DateTime(Unchecked{}, DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // The limit keeps years * 12 within what AddMonths accepts. February 29 plus one year becomes
    // February 28.
    if (years < -10'000 || years > 10'000) throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

TimeSpan DateTime::GetLocalUtcOffset(DateTime value) {
    return TimeSpan(value.kind_ == DateTimeKind::Utc ? LocalOffsetAtUtc(value.ticks_) : LocalOffsetAtLocal(value.ticks_));
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Unchecked{}, Clamp(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // In a repeated hour the smaller offset is used, so an instant from its first pass does not
    // survive ToLocalTime and back.
    return DateTime(Unchecked{}, Clamp(ticks_ - LocalOffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    std::int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    // Divides before subtracting the epoch: ticks are never negative, so this rounds down. Half a
    // second before 1970 gives -1, where subtracting first would give 0.
    return ticks / TimeSpan::TicksPerSecond - kUnixEpochSeconds;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    std::int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return ticks / TimeSpan::TicksPerMillisecond - kUnixEpochMilliseconds;
}

std::string DateTime::ToString(std::string_view format) const {
    std::string text;
    Text::DateTimeFormat::Append(text, *this, format);
    return text;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    // Starts as 0001-01-01 with kind Unspecified and is returned only if TryParse succeeds.
    DateTime result;
    if (!TryParse(text, result, styles))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    // The parser takes styles before result, the reverse of this signature.
    return Text::DateTimeParse::TryParse(text, styles, result);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    DateTime result;
    if (!TryParseExact(text, format, result, styles))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, DateTimeStyles styles) {
    return Text::DateTimeParse::TryParseExact(text, format, styles, result);
}

}  // namespace Halvoran
