#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Halvoran {

// A signed duration in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Component constructors accept any values whose total fits (TimeSpan(0, 90, 0) is 1.5 hours);
    // a total out of range throws ArgumentOutOfRangeException.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Fractions are kept to the tick (cut toward zero). NaN throws ArgumentException; a value out
    // of range throws ArgumentOutOfRangeException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components take the sign of the span and are cut toward zero.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // The absolute value and the negation; MinValue has neither and throws
    // ArgumentOutOfRangeException, as does arithmetic that leaves the range.
    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    double Divide(TimeSpan divisor) const { return static_cast<double>(ticks_) / static_cast<double>(divisor.ticks_); }

    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const { return *this; }
    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator*(double factor) const { return Multiply(factor); }
    TimeSpan operator/(double divisor) const { return Divide(divisor); }
    double operator/(TimeSpan divisor) const { return Divide(divisor); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // Empty format or "c": "[-][d.]hh:mm:ss[.fffffff]"; "g": "[-][d:]h:mm:ss[.FFFFFFF]";
    // "G": "[-]d:hh:mm:ss.fffffff"; or a custom pattern of d, h, m, s, f and F specifiers
    // with literals quoted or escaped ("hh\\:mm\\:ss", "mm\\:ss", "%d"). Unknown specifiers
    // and unescaped literals throw FormatException.
    std::string ToString(std::string_view format = {}) const;

    // Reads "[-][d.]h:m[:s[.f]]", "[-]d:h:m:s[.f]" or "[-]d" with blanks around (hours to 23,
    // minutes and seconds to 59, up to seven fraction digits). Parse throws FormatException.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

inline TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }

}  // namespace Halvoran
