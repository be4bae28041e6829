/*
 * Pins the exact text produced by the number, timer and time-left formatters, and the rule for
 * comparing two spans by whole seconds. Each table row hands its input and flags to one static
 * formatter and compares the result with the row's expected string. The rows share no state, so
 * they can be added or reordered freely.
 */
#include "ui/utils/NumbersUtility.h"

#include <gtest/gtest.h>

namespace {

using Halvoran::TimeSpan;
using Halvoran::UI::Utils::NumbersUtility;

struct NumberCase {
    const char* name;
    std::int64_t number;
    // When false, thousands are shortened only if they are whole: 10000 gives "10K", but 10500
    // stays "10,500".
    bool allowRounding;
    const char* formatted;
};

class FormattedNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormattedNumberTest, ShowsTheAmountInTheSharedStyle) {
    EXPECT_EQ(NumbersUtility::GetFormattedNumber(GetParam().number, GetParam().allowRounding), GetParam().formatted);
}

// 9999 and 10000 sit on either side of the step to the short form, while -25000 keeps all its
// digits. With rounding, 12345 / 1000 = 12.345 becomes "12.35K", and 1500000001 gives "1.5B"
// without trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormattedNumberTest,
    ::testing::Values(NumberCase{"Small", 42, false, "42"}, NumberCase{"FourDigitsAreGrouped", 9999, false, "9,999"},
                      NumberCase{"NegativeStaysGrouped", -25000, false, "-25,000"},
                      NumberCase{"WholeThousands", 10000, false, "10K"},
                      NumberCase{"UnroundedThousands", 10500, false, "10,500"},
                      NumberCase{"RoundedThousands", 10500, true, "10.5K"},
                      NumberCase{"RoundedToTwoDecimals", 12345, true, "12.35K"},
                      NumberCase{"UnroundedKeepsEveryDigit", 12345, false, "12,345"},
                      NumberCase{"TopOfTheThousands", 999000, false, "999K"},
                      NumberCase{"Millions", 2500000, false, "2.5M"},
                      NumberCase{"Billions", 1234000000000, false, "1,234B"},
                      NumberCase{"RoundedBillions", 1500000001, true, "1.5B"}),
    [](const ::testing::TestParamInfo<NumberCase>& testCase) { return std::string(testCase.param.name); });

struct TimerCase {
    const char* name;
    float seconds;
    bool clampTo0;
    const char* formatted;
};

class FormattedTimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(FormattedTimerTest, ShowsMinutesAndWholeSeconds) {
    EXPECT_EQ(NumbersUtility::GetFormattedTimer(GetParam().seconds, GetParam().clampTo0), GetParam().formatted);
}

// 75.9 s is one minute and 15.9 s, and the fraction is cut, not rounded. Minutes are not carried
// into hours, so 6000 / 60 widens the field to 100. Unclamped, -3 keeps its sign in front of the
// padded seconds.
INSTANTIATE_TEST_SUITE_P(
    Timers, FormattedTimerTest,
    ::testing::Values(TimerCase{"SecondsAreCut", 75.9F, false, "01:15"}, TimerCase{"Zero", 0.0F, false, "00:00"},
                      TimerCase{"AnHourInMinutes", 3600.0F, false, "60:00"},
                      TimerCase{"MinutesPastTwoDigits", 6000.0F, false, "100:00"},
                      TimerCase{"NegativeClamped", -3.0F, true, "00:00"},
                      TimerCase{"NegativeShown", -3.0F, false, "00:-03"}),
    [](const ::testing::TestParamInfo<TimerCase>& testCase) { return std::string(testCase.param.name); });

struct TimeLeftCase {
    const char* name;
    TimeSpan span;
    // When true, a zero second unit is written too, but an empty span still gives an empty string.
    bool reportZero;
    bool clampTo0;
    const char* formatted;
};

class FormattedTimeLeftTest : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(FormattedTimeLeftTest, ShowsTheLargestUnitsLeft) {
    const auto& c = GetParam();
    EXPECT_EQ(NumbersUtility::GetFormattedTimeLeft(c.span, c.reportZero, c.clampTo0), c.formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, FormattedTimeLeftTest,
    ::testing::Values(TimeLeftCase{"DayWithoutHours", TimeSpan(1, 0, 5, 0), false, false, "1d"},
                      TimeLeftCase{"DayWithZeroHoursReported", TimeSpan(1, 0, 5, 0), true, false, "1d\u00A00h"},
                      TimeLeftCase{"DaysAndHours", TimeSpan(2, 5, 30, 0), false, false, "2d\u00A05h"},
                      TimeLeftCase{"HoursAndMinutes", TimeSpan(3, 7, 9), false, false, "3h\u00A07m"},
                      TimeLeftCase{"MinutesAndSeconds", TimeSpan(0, 4, 30), false, false, "4m\u00A030s"},
                      TimeLeftCase{"SecondsAlone", TimeSpan(0, 0, 59), true, false, "59s"},
                      TimeLeftCase{"NoTime", TimeSpan(), true, false, ""},
                      TimeLeftCase{"NegativeShown", TimeSpan(0, 0, -45), false, false, "-45s"},
                      TimeLeftCase{"NegativeClamped", TimeSpan(0, 0, -45), false, true, ""},
                      TimeLeftCase{"NegativeHoursShown", TimeSpan(-2, -30, 0), false, false, "-2h\u00A0-30m"}),
    [](const ::testing::TestParamInfo<TimeLeftCase>& testCase) { return std::string(testCase.param.name); });

TEST(NumbersUtilityTest, SpansEqualToTheSecondIgnoreFractions) {
    EXPECT_TRUE(NumbersUtility::TimeSpanEqualToSeconds(TimeSpan(1, 2, 3, 4, 100), TimeSpan(1, 2, 3, 4, 900)));
    EXPECT_FALSE(NumbersUtility::TimeSpanEqualToSeconds(TimeSpan(0, 0, 4), TimeSpan(0, 0, 5)));
    // The seconds fields are equal here and only the days differ, so comparing that field alone
    // would wrongly pass.
    EXPECT_FALSE(NumbersUtility::TimeSpanEqualToSeconds(TimeSpan(1, 0, 0, 0), TimeSpan(0, 0, 0, 0)));
}

}  // namespace
