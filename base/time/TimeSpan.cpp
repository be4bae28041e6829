/*
 * Implements the checked arithmetic and conversions of a duration held as one signed 64-bit tick
 * count. Integer operations detect overflow before a result is built, while operations on doubles
 * go through FromDoubleTicks, which checks NaN and range before the cast. Text is left to
 * TimeSpanFormat.
 */
#include "base/time/TimeSpan.h"

#include <cmath>
#include <limits>

#include "base/ExceptionTypes.h"
#include "base/time/TimeSpanFormat.h"

namespace Halvoran {
namespace {

[[noreturn]] void ThrowOverflow() {
    throw ArgumentOutOfRangeException("value", "TimeSpan overflowed because the duration is too long.");
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) ThrowOverflow();
    return sum;
}

// Whole ticks of a double count, cut toward zero; the range ends exactly at 2^63.
TimeSpan FromDoubleTicks(double ticks) {
    if (std::isnan(ticks)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // INT64_MAX has no exact double and rounds to 2^63, so that value is taken as MaxValue;
    // MaxValue * 1.0 thus works instead of throwing. Infinity falls through to the overflow.
    if (ticks >= limit) {
        if (ticks == limit) return TimeSpan::MaxValue;
        ThrowOverflow();
    }
    // Exactly -2^63 is allowed because it is INT64_MIN. The range must be settled before the cast,
    // which is undefined for values that do not fit.
    if (ticks < -limit) ThrowOverflow();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    // FromSeconds(1.5) gives 15,000,000 ticks; 1.9 ticks would be cut to 1.
    return FromDoubleTicks(value * static_cast<double>(ticksPerUnit));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every int combination fits in 64 bits before the range check.
    std::int64_t totalMilliseconds =
        ((static_cast<std::int64_t>(days) * 86'400 + static_cast<std::int64_t>(hours) * 3'600 +
          static_cast<std::int64_t>(minutes) * 60 + seconds) *
         1'000) +
        milliseconds;
    // The limit is in whole milliseconds, so the multiplication below cannot overflow. MinValue
    // and MaxValue themselves lie slightly outside what this constructor can reach.
    constexpr std::int64_t limit = INT64_MAX / TicksPerMillisecond;
    if (totalMilliseconds > limit || totalMilliseconds < -limit) ThrowOverflow();
    ticks_ = totalMilliseconds * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Negate() const {
    // The positive range is one tick shorter, so INT64_MIN has no counterpart.
    if (ticks_ == INT64_MIN) ThrowOverflow();
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const { return TimeSpan(CheckedAdd(ticks_, other.ticks_)); }

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) ThrowOverflow();
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Multiply(double factor) const {
    // Rounds first, halves away from zero, so 3 ticks * 0.5 gives 2 and not 1. Counts beyond 2^53
    // may lose their last ticks in the double.
    return FromDoubleTicks(std::round(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Division by zero gives infinity and throws as overflow; a zero span divided by zero gives
    // NaN and throws ArgumentException.
    return FromDoubleTicks(std::round(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString(std::string_view format) const {
    std::string text;
    Text::TimeSpanFormat::Append(text, *this, format);
    return text;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    if (!TryParse(text, result))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
    return result;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) { return Text::TimeSpanFormat::TryParse(text, result); }

}  // namespace Halvoran
