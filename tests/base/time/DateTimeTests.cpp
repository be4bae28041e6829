/*
 * Pins down the calendar value type: building it from fields, arithmetic on 100-nanosecond ticks,
 * Unix time, text in both directions and conversion between UTC and the device's zone. Most checks
 * run a table of cases in a loop, with a trace naming the row that failed. Equality compares ticks
 * and ignores the kind, so tests that care about Utc, Local or Unspecified assert the kind
 * separately. Tests that expect particular local times use a fixture that swaps the process-wide
 * TZ variable and restores it afterwards; the others must hold in whatever zone the host has.
 */
#include "base/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran {
namespace {

// Runs a test in a fixed device time zone (POSIX rule text, no zone database needed) and puts
// the process's zone back afterwards.
class DeviceTimeZone : public ::testing::Test {
protected:
    // Central Europe: UTC+1, summer time UTC+2 from the last Sunday of March 02:00 to the last
    // Sunday of October 03:00.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    void SetUp() override {
        const char* current = std::getenv("TZ");
        if (current) saved_ = current;
        Use(kCentralEurope);
    }
    // A variable that was not set is removed again rather than set to empty text, since the two
    // can mean different zones to the C library.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library caches the zone rules, so changing TZ must be followed by tzset before
        // local times follow it.
        tzset();
    }
    // The third argument of setenv makes it overwrite an existing value. A test may call this
    // again to change zones midway; TearDown still restores the zone found by SetUp, because
    // saved_ is not touched here.
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    // Empty when TZ was not set before the test.
    std::optional<std::string> saved_;
};

// The rows sit on leap-year edges. Day 60 is 29 February in 2000 (31 + 29) but 1 March in 1900 (31
// + 28 + 1), because a century year is a leap year only when divisible by 400.
TEST(DateTime, CalendarFieldsFromTicks) {
    struct Case {
        int year, month, day, dayOfYear;
        DayOfWeek dayOfWeek;
    } cases[] = {
        {1, 1, 1, 1, DayOfWeek::Monday},        {1970, 1, 1, 1, DayOfWeek::Thursday},
        {2000, 2, 29, 60, DayOfWeek::Tuesday},  {2024, 12, 31, 366, DayOfWeek::Tuesday},
        {2023, 12, 31, 365, DayOfWeek::Sunday}, {1900, 3, 1, 60, DayOfWeek::Thursday},
        {9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        // The last millisecond of the day is used so that any rounding up would spill into the
        // next day and show in every date field.
        DateTime date(c.year, c.month, c.day, 23, 59, 59, 999);
        SCOPED_TRACE(date.ToString("o"));
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.Hour(), 23);
        EXPECT_EQ(date.Minute(), 59);
        EXPECT_EQ(date.Second(), 59);
        EXPECT_EQ(date.Millisecond(), 999);
        EXPECT_EQ(date.Date(), DateTime(c.year, c.month, c.day));
    }
    EXPECT_EQ(DateTime::UnixEpoch.Ticks(), DateTime(1970, 1, 1).Ticks());
    // A millisecond holds 10,000 ticks, so 9,999 more after .999 reach the last tick before the
    // year 10000.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999);
}

// Each refused value lies just past a limit: day 29 in a common year, month 13, years 0 and 10000,
// hour 24, millisecond 1000, and one tick beyond either end of the range. 29 February 2000 is the
// accepted counterpart to 1900.
TEST(DateTime, ImpossibleValuesAreRefused) {
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticWithSpansAndUnits) {
    DateTime start(2024, 1, 31, 12, 0, 0);
    EXPECT_EQ(start + TimeSpan::FromHours(12), DateTime(2024, 2, 1));
    EXPECT_EQ(start - TimeSpan::FromDays(31), DateTime(2023, 12, 31, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    // Month and year steps keep the day where they can and otherwise fall back to the last day of
    // the target month. 31 January plus one month gives 29 February 2024, minus two gives 30
    // November, and minus thirteen keeps the 31st because December has one.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 12, 0, 0));
    EXPECT_EQ(start.AddMonths(-13), DateTime(2022, 12, 31, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddSeconds(0.5).Ticks() - start.Ticks(), 5'000'000);
    // 0.00015 ms is 1.5 ticks, and the part below a whole tick is dropped, leaving 1.
    EXPECT_EQ(start.AddMilliseconds(0.00015).Ticks() - start.Ticks(), 1);
    EXPECT_EQ(start.AddHours(-1.5), DateTime(2024, 1, 31, 10, 30, 0));
    EXPECT_EQ(start.AddDays(1).AddMinutes(30), DateTime(2024, 2, 1, 12, 30, 0));
    // Arithmetic carries the kind over to the result; equality would not reveal its loss.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc).AddTicks(1).Kind(), DateTimeKind::Utc);

    EXPECT_THROW(DateTime::MaxValue + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), ArgumentOutOfRangeException);
    // Subtracting the smallest span would mean adding 2^63 ticks, which does not fit in a signed
    // 64-bit integer. This case and the INT64_MAX one below need a range check that does not
    // itself overflow.
    EXPECT_THROW(DateTime::MinValue - TimeSpan::MinValue, ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(INT64_MAX), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddMonths(1), ArgumentOutOfRangeException);
    EXPECT_THROW(start.AddDays(std::nan("")), ArgumentOutOfRangeException);
    EXPECT_THROW(start.AddYears(20000), ArgumentOutOfRangeException);
}

// A Utc and an Unspecified value with the same ticks are equal, although they may denote different
// instants. Convert both to one zone before comparing moments.
TEST(DateTime, ComparisonLooksAtTicksOnly) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime unspecified(2024, 1, 1);
    EXPECT_EQ(utc, unspecified);
    EXPECT_LT(unspecified, unspecified.AddTicks(1));
    EXPECT_EQ(DateTime(), DateTime::MinValue);
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'709'647'629'123), DateTime(2024, 3, 5, 14, 7, 9, 123));
    DateTime moment(2024, 3, 5, 14, 7, 9, 999, DateTimeKind::Utc);
    // The .999 is dropped rather than rounded up, so the seconds match those of 14:07:09 exactly.
    EXPECT_EQ(moment.ToUnixTimeSeconds(), 1'709'647'629);
    EXPECT_EQ(moment.ToUnixTimeMilliseconds(), 1'709'647'629'999);
    // Before 1970 the seconds count toward the past.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    // The supported range of Unix seconds runs from this value, the start of year 1, to
    // 253,402,300,799, the last second of 9999. One second above that, or one millisecond below
    // the start, is refused.
    EXPECT_EQ(DateTime::MinValue.ToUnixTimeSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(253'402'300'799), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253'402'300'800), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(-62'135'596'800'001), ArgumentOutOfRangeException);
}

TEST(DateTime, UtcNowIsUtcAndAfterTheTimeOfWriting) {
    // The lower bound is a fixed past date, so the test needs no second clock reading; it does
    // fail on a machine whose clock is set before 2024.
    DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GT(now, DateTime(2024, 1, 1));
}

struct DateText {
    const char* format;
    const char* expected;
};

TEST(DateTime, StandardAndCustomText) {
    // 123 ms are 1,230,000 ticks; adding 4,567 gives the fraction .1234567, whose seven digits all
    // differ, so a lost or swapped digit shows.
    DateTime sample = DateTime(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc).AddTicks(4'567);
    // A single letter selects a standard format, and a leading % turns it into a custom one: "d"
    // gives 03/05/2024 but "%d" gives 5. Empty text acts as "G". Runs of more than two letters for
    // hours, minutes or seconds still print two digits, while "yyyyy" pads the year to five.
    const DateText cases[] = {
        {"", "03/05/2024 14:07:09"},
        {"G", "03/05/2024 14:07:09"},
        {"s", "2024-03-05T14:07:09"},
        {"o", "2024-03-05T14:07:09.1234567Z"},
        {"O", "2024-03-05T14:07:09.1234567Z"},
        {"u", "2024-03-05 14:07:09Z"},
        {"r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"f", "Tuesday, 05 March 2024 14:07"},
        {"F", "Tuesday, 05 March 2024 14:07:09"},
        {"g", "03/05/2024 14:07"},
        {"M", "March 05"},
        {"t", "14:07"},
        {"T", "14:07:09"},
        {"y", "2024 March"},
        {"yyyy-MM-dd HH:mm:ss.fffffff", "2024-03-05 14:07:09.1234567"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.123"},
        {"HH:mm:ss.FFFFFFF", "14:07:09.1234567"},
        {"h:mm tt", "2:07 PM"},
        {"hh t", "02 P"},
        {"%d", "5"},
        {"%M/%d", "3/5"},
        {"ddd dd MMM yy", "Tue 05 Mar 24"},
        {"dddd MMMM", "Tuesday March"},
        {"y yy yyy yyyyy", "24 24 2024 02024"},
        {"'quoted' \"too\" \\h", "quoted too h"},
        {"HHH:mmm:sss", "14:07:09"},
        {"K zzz zz z", "Z +00:00 +00 +0"},
        {"g", "03/05/2024 14:07"},
        {"gg yyyy", "A.D. 2024"},
        {"[yyyy]", "[2024]"},
    };
    for (const DateText& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(sample.ToString(c.format), c.expected);
    }
    EXPECT_EQ(DateTime::MinValue.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "0001-01-01 00:00:00.0000000");
    // On the 12-hour clock, hour 0 is written as 12.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToString("h tt"), "12 AM");
    // With F digits a zero fraction vanishes together with the point before it, hence "05" and not
    // "05.".
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 5).ToString("ss.FFF"), "05");
    // An Unspecified value has no zone to write, so K yields nothing. The % is required, as "K"
    // alone is refused as an unknown standard format.
    EXPECT_EQ(DateTime(2024, 1, 1).ToString("%K"), "");
}

TEST(DateTime, MalformedFormatsThrow) {
    // The rows are unknown single letters, eight fraction digits where seven is the limit, a quote
    // left open, a backslash with nothing to escape, and a % with no usable letter after it.
    const char* malformed[] = {"x", "Q", "K", "ffffffff", "'open", "\\", "%", "%%"};
    for (const char* format : malformed) {
        SCOPED_TRACE(format);
        EXPECT_THROW(DateTime(2024, 1, 1).ToString(format), FormatException);
    }
}

// An empty expectation means the text must be refused. Numeric dates with slashes are read month
// first, so 13/05/2024 fails, and two-digit years split by century: 24 gives 2024, 50 gives 1950.
// A weekday that contradicts the date fails too: 5 March 2024 was a Tuesday. Rounding the fraction
// may carry, as .99999999 moves 09 to the next second, and at the end of 9999 that carry leaves
// the range and fails.
TEST(DateTime, ParseReadsTheInvariantForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2024-03-05T14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09.1234567", DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1'234'567)},
        {"2024-03-05 14:07:09.12", DateTime(2024, 3, 5, 14, 7, 9, 120)},
        {"2024-03-05T14:07", DateTime(2024, 3, 5, 14, 7, 0)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024/3/5", DateTime(2024, 3, 5)},
        {"0001-01-01 00:00:00.0000000", DateTime::MinValue},
        {"03/05/2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"3/5/2024 2:07:09 PM", DateTime(2024, 3, 5, 14, 7, 9)},
        {"3/5/2024 12:00:00 AM", DateTime(2024, 3, 5)},
        {"03/05/24", DateTime(2024, 3, 5)},
        {"03/05/50", DateTime(1950, 3, 5)},
        {"05 Mar 2024", DateTime(2024, 3, 5)},
        {"05-Mar-2024 08:00", DateTime(2024, 3, 5, 8, 0, 0)},
        {"March 5, 2024", DateTime(2024, 3, 5)},
        {"Tuesday, 05 March 2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"  2024-03-05T14:07:09  ", DateTime(2024, 3, 5, 14, 7, 9)},
        // Digits beyond the tick round half to even.
        {"2024-03-05T14:07:09.00000005", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09.00000015", DateTime(2024, 3, 5, 14, 7, 9).AddTicks(2)},
        {"2024-03-05T14:07:09.99999999", DateTime(2024, 3, 5, 14, 7, 10)},
        {"14:07:09", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt},
        {"2024-03-05T14:60", std::nullopt},
        {"2024-03-05T", std::nullopt},
        {"2024-03-0514:07", std::nullopt},
        {"13/05/2024", std::nullopt},
        {"Mon, 05 Mar 2024 14:07:09 GMT", std::nullopt},
        {"2024-03-05 later", std::nullopt},
        {"2024-03-05T14:07:09+15:00", std::nullopt},
        {"9999-12-31T23:59:59.99999999", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects. A default DateTime equals MinValue, which one row
        // does expect, so a parser that wrote nothing could pass there.
        DateTime result = DateTime::UnixEpoch;
        bool ok = DateTime::TryParse(c.text, result);
        // ASSERT ends the test on a mismatch, so the optional below is not dereferenced while
        // empty.
        ASSERT_EQ(ok, c.expected.has_value());
        if (!ok) continue;
        EXPECT_EQ(result, *c.expected);
        EXPECT_EQ(result.Kind(), DateTimeKind::Unspecified);
    }
    // EXPECT_THROW would check the type alone; catching by hand also allows checking the message,
    // which quotes the input.
    try {
        DateTime::Parse("tomorrow");
        FAIL() << "no exception";
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "String 'tomorrow' was not recognized as a valid DateTime.");
    }
}

TEST(DateTime, ZoneTextsKeepTheirInstantUnderEveryStyle) {
    const DateTime instant(2024, 3, 5, 12, 7, 9, DateTimeKind::Utc);
    // Every text names 12:07:09 UTC: 14:07:09 at +02:00 and 10:07:09 at -02 both come to it once
    // the offset is subtracted.
    const char* texts[] = {"2024-03-05T12:07:09Z", "2024-03-05T14:07:09+02:00", "2024-03-05T14:07:09+0200",
                           "2024-03-05 10:07:09 -02", "Tue, 05 Mar 2024 12:07:09 GMT", "2024-03-05 12:07:09 UTC",
                           "2024-03-05T13:07:09 GMT+01:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DateTime universal;
        ASSERT_TRUE(DateTime::TryParse(text, universal, DateTimeStyles::AdjustToUniversal));
        EXPECT_EQ(universal, instant);
        EXPECT_EQ(universal.Kind(), DateTimeKind::Utc);
        DateTime local;
        // With no style given, text that carries a zone becomes device local time. The host's zone
        // is unknown here, so the value is converted back to UTC before it is compared.
        ASSERT_TRUE(DateTime::TryParse(text, local));
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToUniversalTime(), instant);
    }
    DateTime kept;
    ASSERT_TRUE(DateTime::TryParse("2024-03-05T12:07:09.5Z", kept, DateTimeStyles::RoundtripKind));
    EXPECT_EQ(kept.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(kept, instant.AddMilliseconds(500));
}

TEST_F(DeviceTimeZone, TextWithZoneBecomesDeviceLocalTime) {
    DateTime local = DateTime::Parse("2024-03-05T14:07:09Z");
    EXPECT_EQ(local, DateTime(2024, 3, 5, 15, 7, 9));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("o"), "2024-03-05T15:07:09.0000000+01:00");
    // 12:00 at +05:00 is 07:00 UTC, and July adds the two summer hours, giving 09:00.
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00+05:00"), DateTime(2024, 7, 1, 9, 0, 0));
    // Offset-bearing text under RoundtripKind is still turned local; only "Z" stays UTC.
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00+00:00", DateTimeStyles::RoundtripKind).Kind(), DateTimeKind::Local);
}

// The assume styles say which zone the text was written in; AdjustToUniversal says which zone the
// result is given in. 08:00 read as local becomes 07:00 UTC when adjusted, and 08:00 read as UTC
// becomes 09:00 local when not.
TEST_F(DeviceTimeZone, AssumeStylesNameTheZoneOfPlainText) {
    DateTime local = DateTime::Parse("2024-01-10 08:00", DateTimeStyles::AssumeLocal);
    EXPECT_EQ(local, DateTime(2024, 1, 10, 8, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    DateTime adjusted = DateTime::Parse("2024-01-10 08:00", DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal);
    EXPECT_EQ(adjusted, DateTime(2024, 1, 10, 7, 0, 0));
    EXPECT_EQ(adjusted.Kind(), DateTimeKind::Utc);
    DateTime universal = DateTime::Parse("2024-01-10 08:00", DateTimeStyles::AssumeUniversal);
    EXPECT_EQ(universal, DateTime(2024, 1, 10, 9, 0, 0));
    EXPECT_EQ(universal.Kind(), DateTimeKind::Local);
    DateTime kept = DateTime::Parse("2024-01-10 08:00", DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal);
    EXPECT_EQ(kept, DateTime(2024, 1, 10, 8, 0, 0));
    EXPECT_EQ(kept.Kind(), DateTimeKind::Utc);
    // Adjusting alone changes nothing, since text without a zone gives no offset to convert from.
    EXPECT_EQ(DateTime::Parse("2024-01-10 08:00", DateTimeStyles::AdjustToUniversal).Kind(), DateTimeKind::Unspecified);
}

TEST_F(DeviceTimeZone, ConversionsFollowSummerTime) {
    DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2024, 7, 15, 14, 0, 0));
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(DateTime::GetLocalUtcOffset(summer), TimeSpan::FromHours(2));
    // An Unspecified value is written with the device's offset for that date, here summer time.
    EXPECT_EQ(DateTime(2024, 7, 15).ToString("zzz"), "+02:00");
    // Unspecified values count as UTC for ToLocalTime and as local for ToUniversalTime.
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToUniversalTime(), DateTime(2024, 1, 15, 11, 0, 0));
    // 02:30 on 27 October 2024 happened twice; 02:30 on 31 March 2024 never did. Both take the
    // standard offset.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2024, 3, 31, 1, 30, 0));
    // Results are clamped to the range.
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
    // A Local value is converted to UTC before it is counted: 14:00 at +02:00 is the same second
    // as 12:00 UTC.
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUnixTimeSeconds(), summer.ToUnixTimeSeconds());
}

TEST_F(DeviceTimeZone, WesternZonesWriteNegativeOffsets) {
    // POSIX rules count offsets westward, so EST5 means UTC-5. Summer time runs from the second
    // Sunday of March to the first Sunday of November, which leaves January on standard time.
    Use("EST5EDT,M3.2.0,M11.1.0");
    DateTime local = DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 1, 15, 7, 0, 0));
    EXPECT_EQ(local.ToString("K|zzz|zz|z"), "-05:00|-05:00|-05|-5");
    EXPECT_EQ(DateTime::Parse(local.ToString("o")), local);
}

// Fields the pattern does not mention default to the first: "12:30:15" lands on 1 January of year
// 1, and "March 2024" on day 1. Two-letter fields need two digits, so "2024-3-5" fails against
// "yyyy-MM-dd". With FFF the fraction may be absent along with its point. The last three patterns
// are themselves invalid; the Try form reports that as false instead of throwing.
TEST(DateTime, ParseExactMatchesThePatternOnly) {
    struct Case {
        const char* text;
        const char* format;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2024-03-05 14:07:09.1230000", "yyyy-MM-dd HH:mm:ss.fffffff", DateTime(2024, 3, 5, 14, 7, 9, 123)},
        {"2024-03-05T14:07:09", "s", DateTime(2024, 3, 5, 14, 7, 9)},
        {"03/05/2024 14:07:09", "G", DateTime(2024, 3, 5, 14, 7, 9)},
        {"05/03/24 7", "dd/MM/yy H", DateTime(2024, 3, 5, 7, 0, 0)},
        {"5.3.2024", "d.M.yyyy", DateTime(2024, 3, 5)},
        {"12:30:15", "HH:mm:ss.FFF", DateTime(1, 1, 1, 12, 30, 15)},
        {"12:30:15.5", "HH:mm:ss.FFF", DateTime(1, 1, 1, 12, 30, 15, 500)},
        {"Tue 05 Mar 2024 2:07 pm", "ddd dd MMM yyyy h:mm tt", DateTime(2024, 3, 5, 14, 7, 0)},
        {"March 2024", "MMMM yyyy", DateTime(2024, 3, 1)},
        {"day 5", "'day' d", DateTime(1, 1, 5)},
        {"5", "%d", DateTime(1, 1, 5)},
        {"2024-3-5", "yyyy-MM-dd", std::nullopt},
        {"24-03-05", "yyyy-MM-dd", std::nullopt},
        {"2024-03-05 ", "yyyy-MM-dd", std::nullopt},
        {"2024-03-05", "yyyy-MM-dd HH", std::nullopt},
        {"Mon 05 Mar 2024", "ddd dd MMM yyyy", std::nullopt},
        {"2024-03-05", "yyyy-MM-dd'", std::nullopt},
        {"2024-03-05", "", std::nullopt},
        {"2024-03-05", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        DateTime result;
        bool ok = DateTime::TryParseExact(c.text, c.format, result);
        ASSERT_EQ(ok, c.expected.has_value());
        if (ok) {
            EXPECT_EQ(result, *c.expected);
        }
    }
    DateTime padded;
    // Surrounding blanks are refused by default, as the table shows with a trailing space, and
    // accepted with this style.
    EXPECT_TRUE(DateTime::TryParseExact(" 2024-03-05 ", "yyyy-MM-dd", padded, DateTimeStyles::AllowWhiteSpaces));
    EXPECT_THROW(DateTime::ParseExact("05.03.2024", "yyyy-MM-dd"), FormatException);
}

// The zone may come from an offset field or from the fixed "GMT" and "Z" of the "r" and "u"
// formats. Rows whose pattern stops at minutes compare with an instant that has zero seconds.
TEST(DateTime, ParseExactTakesZonesFromThePattern) {
    const DateTime instant(2024, 3, 5, 12, 7, 9, DateTimeKind::Utc);
    const DateTime minute(2024, 3, 5, 12, 7, 0, DateTimeKind::Utc);
    struct Case {
        const char* text;
        const char* format;
        DateTime expected;
    } cases[] = {
        {"2024-03-05T12:07:09.0000000Z", "o", instant},
        {"2024-03-05T14:07:09.0000000+02:00", "o", instant},
        {"Tue, 05 Mar 2024 12:07:09 GMT", "r", instant},
        {"2024-03-05 12:07:09Z", "u", instant},
        {"2024-03-05 14:07 +02:00", "yyyy-MM-dd HH:mm zzz", minute},
        {"2024-03-05 14:07 +02", "yyyy-MM-dd HH:mm zz", minute},
        {"2024-03-05 10:07 -2", "yyyy-MM-dd HH:mm z", minute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime result;
        ASSERT_TRUE(DateTime::TryParseExact(c.text, c.format, result, DateTimeStyles::AdjustToUniversal));
        EXPECT_EQ(result.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(result, c.expected);
    }
    DateTime unused;
    // The number of z letters is binding: zz needs two digits for the hours, and zzz needs the
    // minutes as well.
    EXPECT_FALSE(DateTime::TryParseExact("2024-03-05 14:07 +2", "yyyy-MM-dd HH:mm zz", unused));
    EXPECT_FALSE(DateTime::TryParseExact("2024-03-05 14:07 +02", "yyyy-MM-dd HH:mm zzz", unused));
}

TEST(DateTime, TextRoundTrips) {
    const DateTime values[] = {DateTime::MinValue, DateTime::MaxValue, DateTime(2024, 2, 29, 23, 59, 59, 999).AddTicks(9'999),
                               DateTime(1, 1, 1, 0, 0, 1), DateTime::UnixEpoch};
    for (DateTime value : values) {
        SCOPED_TRACE(value.ToString("o"));
        EXPECT_EQ(DateTime::Parse(value.ToString("yyyy-MM-dd HH:mm:ss.fffffff")), value);
        EXPECT_EQ(DateTime::ParseExact(value.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "yyyy-MM-dd HH:mm:ss.fffffff"), value);
        // RoundtripKind is needed here because the default style would turn text ending in Z into
        // local time and lose the Utc kind.
        DateTime roundTrip = DateTime::Parse(value.ToString("o"), DateTimeStyles::RoundtripKind);
        EXPECT_EQ(roundTrip, value);
        EXPECT_EQ(roundTrip.Kind(), value.Kind());
        // The "s" format and the default text stop at whole seconds, so the expected value has its
        // sub-second ticks removed; 23:59:59.9999999 comes back as 23:59:59.
        EXPECT_EQ(DateTime::Parse(value.ToString("s")), value.AddTicks(-(value.Ticks() % TimeSpan::TicksPerSecond)));
        EXPECT_EQ(DateTime::Parse(value.ToString()), value.AddTicks(-(value.Ticks() % TimeSpan::TicksPerSecond)));
    }
}

}  // namespace
}  // namespace Halvoran
