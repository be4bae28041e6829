#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"

namespace Halvoran {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How date-time text is read. Parse always allows blanks around and between the parts,
// ParseExact only where the white-space flags say. A text with a zone designator or offset
// becomes local time unless AdjustToUniversal (UTC) or, for "Z"/"GMT" texts, RoundtripKind
// (kept as UTC) says otherwise; a text without zone is taken as written (kind Unspecified)
// unless AssumeLocal or AssumeUniversal says what it is. Missing date parts are never taken
// from the device clock, so NoCurrentDateDefault is how parsing always behaves.
enum class DateTimeStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowInnerWhite = 0x4,
    AllowWhiteSpaces = AllowLeadingWhite | AllowTrailingWhite | AllowInnerWhite,
    NoCurrentDateDefault = 0x8,
    AdjustToUniversal = 0x10,
    AssumeLocal = 0x20,
    AssumeUniversal = 0x40,
    RoundtripKind = 0x80,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<std::uint32_t>(styles) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// A date and time of day in ticks of 100 ns since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, up to 9999-12-31 23:59:59.9999999, with a kind. Comparison and equality
// look at the ticks only, not the kind.
//
// Game timers never read the device clock: they take "now" from the server time service.
// UtcNow is for the services that need the device clock itself.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    // 1970-01-01 00:00:00 UTC.
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    // Ticks outside MinTicks..MaxTicks throw ArgumentOutOfRangeException.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // An impossible date or time (month 13, February 30, hour 24, millisecond 1000) throws
    // ArgumentOutOfRangeException.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static DateTime UtcNow();
    static bool IsLeapYear(int year);
    // Year 1..9999 and month 1..12, else ArgumentOutOfRangeException.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Halvoran::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results outside the range throw ArgumentOutOfRangeException. Fractional amounts keep
    // tick precision (cut toward zero). AddMonths and AddYears keep the day where it exists and
    // take the month's last day where it does not (January 31 + 1 month = February 28/29).
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Conversions through the device's time zone. ToLocalTime takes an Unspecified value as UTC,
    // ToUniversalTime takes it as local; results beyond the range are clamped to it.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Offset of the device's time zone from UTC at value: at the instant for a Utc value, at the
    // wall-clock time otherwise (an ambiguous or skipped local time takes the smaller offset).
    static TimeSpan GetLocalUtcOffset(DateTime value);

    // Seconds or milliseconds since 1970-01-01 00:00:00 UTC, rounded toward the past. A Local
    // value is converted to UTC first; Utc and Unspecified values are taken as written.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;

    // Invariant text. Empty format: "G" ("MM/dd/yyyy HH:mm:ss"). Standard formats: "d", "D",
    // "f", "F", "g", "G", "M"/"m", "O"/"o", "R"/"r", "s", "t", "T", "u", "U", "Y"/"y"; otherwise a
    // custom pattern (yyyy, MM, MMM, dd, ddd, HH, hh, mm, ss, f..fffffff, F..FFFFFFF, tt, z, K,
    // "quoted" literals, \ escapes, %x). Malformed patterns throw FormatException.
    std::string ToString(std::string_view format = {}) const;

    // Reads the invariant forms: ISO 8601 ("2024-03-05", "2024-03-05T14:07:09.1234567Z",
    // "...+02:00"), the sortable "s" form, "yyyy-MM-dd HH:mm:ss.fffffff", "MM/dd/yyyy HH:mm:ss"
    // with optional AM/PM, RFC 1123 ("Tue, 05 Mar 2024 14:07:09 GMT") and day-month-name forms
    // ("05 Mar 2024", "March 5, 2024"). A date is required: time-only text is refused rather than
    // completed with the device's date. Parse throws FormatException.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParse(std::string_view text, DateTime& result, DateTimeStyles styles = DateTimeStyles::None);
    // Reads text that matches format exactly (a standard format letter or a custom pattern as in
    // ToString). Parts the pattern lacks default to 0001-01-01 00:00:00.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              DateTimeStyles styles = DateTimeStyles::None);

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{DateTime::Unchecked{}, DateTime::MinTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::Unchecked{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::Unchecked{}, DateTime::UnixEpochTicks, DateTimeKind::Utc};

}  // namespace Halvoran
