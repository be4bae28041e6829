/*
 * Pins down the signed duration type, a count of 100-nanosecond ticks: its components and totals,
 * conversion from fractional units, checked arithmetic, formatting and parsing. Table rows drive
 * the text tests, and a last test feeds formatted spans back through the parser. Results outside
 * the 64-bit tick range must throw rather than wrap.
 */
#include "base/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/ExceptionTypes.h"

namespace Halvoran {
namespace {

TEST(TimeSpan, ComponentsAndTotalsFollowTheSign) {
    TimeSpan span(1, 2, 3, 4, 567);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    // 86,400 + 7,200 + 180 + 4 seconds and 567 ms make 93,784.567.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.567);
    TimeSpan negative = -span;
    // A negative span carries its sign in each component, so the parts still add up to the whole.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -567);
    EXPECT_DOUBLE_EQ(negative.TotalHours(), -span.TotalHours());
    // Components may overflow into the next unit.
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan::FromHours(1.5));
    EXPECT_EQ(TimeSpan(0, 0, -30), TimeSpan::FromSeconds(-30));
}

TEST(TimeSpan, FromUnitsKeepsTickPrecision) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    // 12,345.6789 ticks lose their fraction. The negative case below gives -12,345, which shows
    // the cut goes toward zero and not downward.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.23456789).Ticks(), 12'345);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.23456789).Ticks(), -12'345);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromHours(static_cast<double>(1.5f)), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromTicks(5).Ticks(), 5);
}

TEST(TimeSpan, OutOfRangeAndNaNAreRefused) {
    // 1e8 days are 8.64e19 ticks, about nine times what a signed 64-bit count can hold.
    EXPECT_THROW(TimeSpan::FromDays(1e8), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), ArgumentOutOfRangeException);
    // The range has one more tick below zero than above, so the smallest span has no positive
    // counterpart. Negating it and taking its Duration both have to throw.
    EXPECT_THROW(-TimeSpan::MinValue, ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), ArgumentOutOfRangeException);
    EXPECT_EQ(TimeSpan::FromTicks(-5).Duration().Ticks(), 5);
}

TEST(TimeSpan, ArithmeticAndComparison) {
    TimeSpan a = TimeSpan::FromMinutes(3);
    TimeSpan b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan(0, 3, 30));
    EXPECT_EQ(a - b, TimeSpan(0, 2, 30));
    EXPECT_EQ(b * 2.5, TimeSpan(0, 1, 15));
    EXPECT_EQ(2.0 * b, TimeSpan(0, 1, 0));
    EXPECT_EQ(a / 4.0, TimeSpan(0, 0, 45));
    // Dividing by a span gives a plain ratio, 180 s / 30 s = 6, while dividing by a number gives a
    // span.
    EXPECT_DOUBLE_EQ(a / b, 6.0);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero, -b);
    TimeSpan c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    EXPECT_THROW(a / 0.0, ArgumentOutOfRangeException);
}

struct SpanText {
    TimeSpan span;
    const char* format;
    const char* expected;
};

TEST(TimeSpan, StandardAndCustomText) {
    const TimeSpan sample(1, 2, 3, 4, 567);
    const TimeSpan small = -TimeSpan(0, 0, 5, 6);
    // "c" writes days and fraction when they are not zero, "g" shortens what it can, and "G"
    // writes both in full. Custom patterns drop the sign, so the negative span prints as "05:06".
    // An escaped point is a literal and stays when FF prints nothing, hence "04.".
    const SpanText cases[] = {
        {sample, "", "1.02:03:04.5670000"}, {sample, "c", "1.02:03:04.5670000"}, {sample, "g", "1:2:03:04.567"},
        {sample, "G", "1:02:03:04.5670000"}, {small, "c", "-00:05:06"}, {small, "g", "-0:05:06"},
        {small, "G", "-0:00:05:06.0000000"}, {TimeSpan::Zero, "c", "00:00:00"}, {TimeSpan(1), "c", "00:00:00.0000001"},
        {TimeSpan::MaxValue, "c", "10675199.02:48:05.4775807"}, {TimeSpan::MinValue, "c", "-10675199.02:48:05.4775808"},
        {sample, "hh\\:mm\\:ss", "02:03:04"}, {sample, "mm\\:ss", "03:04"}, {sample, "%d", "1"},
        {sample, "d\\.hh\\:mm", "1.02:03"}, {sample, "dddd", "0001"}, {sample, "h\\:m\\:s", "2:3:4"},
        {sample, "ss\\.fff", "04.567"}, {sample, "ss\\.FFFFF", "04.567"}, {TimeSpan(0, 0, 4), "ss\\.FF", "04."},
        {sample, "'d:'d' h:'h", "d:1 h:2"}, {small, "mm\\:ss", "05:06"}, {sample, "%h", "2"},
    };
    for (const SpanText& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.span.ToString(c.format), c.expected);
    }
}

TEST(TimeSpan, MalformedFormatsThrow) {
    // Unlike date patterns, separators must be escaped or quoted, so "hh:mm" and "mm ss" are
    // refused. So are runs that are too long, such as three h or nine d.
    const char* malformed[] = {"x", "s", "hh:mm", "hhh", "fffffffff", "ddddddddd", "'open", "\\", "%", "%%", "mm ss"};
    for (const char* format : malformed) {
        SCOPED_TRACE(format);
        EXPECT_THROW(TimeSpan(1, 2, 3).ToString(format), FormatException);
    }
}

// A bare number means days. Parsed fields must stay within their units, so "24:00" fails although
// the constructor accepts 90 minutes. More than seven fraction digits are refused, not rounded,
// and a day joined by a point needs a time after it, so "1.5" fails.
TEST(TimeSpan, ParseReadsTheConstantAndGeneralForms) {
    struct Case {
        const char* text;
        bool ok;
        TimeSpan expected;
    } cases[] = {
        {"1.02:03:04.5670000", true, TimeSpan(1, 2, 3, 4, 567)},
        {"02:03", true, TimeSpan(2, 3, 0)},
        {"02:03:04", true, TimeSpan(2, 3, 4)},
        {"-5", true, TimeSpan::FromDays(-5)},
        {"1:02:03:04.5", true, TimeSpan(1, 2, 3, 4, 500)},
        {"  00:00:01  ", true, TimeSpan(0, 0, 1)},
        {"-00:05:06", true, -TimeSpan(0, 5, 6)},
        {"00:00:00.0000001", true, TimeSpan(1)},
        {"10675199.02:48:05.4775807", true, TimeSpan::MaxValue},
        {"10675199.02:48:05.4775808", false, {}},
        {"24:00", false, {}},
        {"00:60:00", false, {}},
        {"00:00:60", false, {}},
        {"00:00:00.12345678", false, {}},
        {"1.5", false, {}},
        {"1:2:3:4:5", false, {}},
        {"", false, {}},
        {"-", false, {}},
        {"1:", false, {}},
        {"+1", false, {}},
        {"1 2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 99 ticks, so a parser that reports success without writing its result is
        // caught.
        TimeSpan result = TimeSpan::FromTicks(99);
        EXPECT_EQ(TimeSpan::TryParse(c.text, result), c.ok);
        if (c.ok) {
            EXPECT_EQ(result, c.expected);
        }
    }
    try {
        TimeSpan::Parse("soon");
        FAIL() << "no exception";
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "String 'soon' was not recognized as a valid TimeSpan.");
    }
}

TEST(TimeSpan, ConstantTextRoundTrips) {
    // The values cover a zero fraction, a single tick of either sign, the upper limit, and a
    // negative span with both days and a fraction, where the sign must apply to the whole text.
    const TimeSpan spans[] = {TimeSpan::Zero, TimeSpan(1), -TimeSpan(1), TimeSpan(3, 23, 59, 59, 999), TimeSpan::MaxValue,
                              TimeSpan::FromDays(-12.3456789)};
    for (TimeSpan span : spans) EXPECT_EQ(TimeSpan::Parse(span.ToString()), span) << span.ToString();
}

}  // namespace
}  // namespace Halvoran
