/*
 * Writes a DateTime as invariant text by walking a pattern from left to right. Append is the
 * entry: it expands a one-letter format through StandardPattern and passes longer ones on as they
 * are, and AppendCustom then handles one run of equal letters at a time. Quotes, escapes and other
 * literals go through FormatPattern::AppendLiteral, which can call back into AppendCustom. Output
 * is appended piece by piece, so a pattern that fails midway has already added its earlier parts
 * to the string.
 */
#include "base/time/DateTimeFormat.h"

#include <algorithm>

#include "base/text/FormatPattern.h"

namespace Halvoran::Text {

// Indexed by Month() - 1, so the order is fixed.
const std::array<std::string_view, 12> DateTimeFormat::MonthNames = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
const std::array<std::string_view, 12> DateTimeFormat::AbbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first to match the numbering of the DayOfWeek enum, which is cast straight to an
// index; the abbreviated names follow the same order.
const std::array<std::string_view, 7> DateTimeFormat::DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                  "Thursday", "Friday", "Saturday"};
const std::array<std::string_view, 7> DateTimeFormat::AbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                             "Thu", "Fri", "Sat"};

namespace {

constexpr int kMaxFractionDigits = FormatPattern::FractionDigits;

// One letter gives the hours unpadded, two give "+02", three or more "+02:00". The sign is written
// first and the offset made positive, so that hours and minutes do not each carry a minus.
void AppendOffset(std::string& out, TimeSpan offset, int length) {
    if (offset.Ticks() < 0) {
        out += '-';
        offset = offset.Negate();
    } else {
        out += '+';
    }
    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(offset.Hours()), length <= 1 ? 1 : 2);
    if (length >= 3) {
        out += ':';
        FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(offset.Minutes()), 2);
    }
}

void AppendCustom(std::string& out, const DateTime& value, std::string_view format) {
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        // The number of pattern characters this round consumes; each case that reads a run
        // overwrites it.
        int length = 1;
        switch (ch) {
            case 'g':
                length = FormatPattern::RepeatCount(format, i);
                out += DateTimeFormat::EraName;
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's': {
                length = FormatPattern::RepeatCount(format, i);
                int number = ch == 'H' ? value.Hour() : ch == 'm' ? value.Minute() : ch == 's' ? value.Second() : value.Hour() % 12;
                // On the 12-hour clock both midnight and noon read 12, not 0.
                if (ch == 'h' && number == 0) number = 12;
                // Runs longer than two act like two.
                FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(number), std::min(length, 2));
                break;
            }
            case 'f':
            case 'F': {
                length = FormatPattern::RepeatCount(format, i);
                // Has to precede the table lookup, whose index would turn negative.
                if (length > kMaxFractionDigits) FormatPattern::ThrowInvalid();
                // Digits are cut, not rounded, so .9996 under "fff" stays 999 and never has to
                // carry into the seconds. For 1,234,567 ticks "fff" divides by 10,000 and leaves
                // 123.
                std::int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond / FormatPattern::PowersOfTen[kMaxFractionDigits - length];
                // 'f' keeps trailing zeros, 'F' drops them and, if nothing remains, the point
                // before them too.
                if (ch == 'f')
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(fraction), length);
                else if (!FormatPattern::AppendTrimmedFraction(out, fraction, length) && !out.empty() && out.back() == '.')
                    out.pop_back();  // "ss.FFF" of a whole second is "ss"
                break;
            }
            case 't':
                length = FormatPattern::RepeatCount(format, i);
                if (length == 1)
                    out += value.Hour() < 12 ? DateTimeFormat::AMDesignator[0] : DateTimeFormat::PMDesignator[0];
                else
                    out += value.Hour() < 12 ? DateTimeFormat::AMDesignator : DateTimeFormat::PMDesignator;
                break;
            case 'd':
                length = FormatPattern::RepeatCount(format, i);
                // One or two letters give the day of the month, three the short weekday name, four
                // or more the full one.
                if (length <= 2)
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(value.Day()), length);
                else
                    out += (length == 3 ? DateTimeFormat::AbbreviatedDayNames
                                        : DateTimeFormat::DayNames)[static_cast<std::size_t>(value.DayOfWeek())];
                break;
            case 'M':
                length = FormatPattern::RepeatCount(format, i);
                if (length <= 2)
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(value.Month()), length);
                else
                    out += (length == 3 ? DateTimeFormat::AbbreviatedMonthNames
                                        : DateTimeFormat::MonthNames)[static_cast<std::size_t>(value.Month() - 1)];
                break;
            case 'y':
                length = FormatPattern::RepeatCount(format, i);
                // Up to two letters keep only the last two digits of the year; from three on the
                // whole year is written and the run length is the digit count, so year 33 under
                // "yyyy" is "0033".
                if (length <= 2)
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(value.Year() % 100), length);
                else
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(value.Year()), length);
                break;
            case 'z':
                length = FormatPattern::RepeatCount(format, i);
                // GetLocalUtcOffset would return the device's offset at a Utc value's instant, not
                // the value's own, which is zero.
                AppendOffset(out, value.Kind() == DateTimeKind::Utc ? TimeSpan::Zero : DateTime::GetLocalUtcOffset(value),
                             length);
                break;
            case 'K':
                // An Unspecified value writes nothing, which lets the "O" text tell the three
                // kinds apart.
                if (value.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (value.Kind() == DateTimeKind::Local)
                    AppendOffset(out, DateTime::GetLocalUtcOffset(value), 3);
                break;
            default: {
                // Zero means the character opens no literal. The callback formats a lone specifier
                // through AppendCustom rather than Append, so "%d" is the day number and not the
                // standard "d" date.
                std::size_t used =
                    FormatPattern::AppendLiteral(format, i, out, [&](std::string_view one) { AppendCustom(out, value, one); });
                if (used > 0)
                    length = static_cast<int>(used);
                else
                    out += ch;  // ':' and '/' are the invariant separators themselves; others are literal
                break;
            }
        }
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

// An empty result marks an unknown letter, which Append turns into an exception.
std::string_view DateTimeFormat::StandardPattern(char format) {
    switch (format) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        // Shares the pattern of 'F'; the shift to UTC happens in Append.
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        // GMT is quoted because a bare M would print the month. It is fixed text, like the Z of
        // 'u': neither format converts the value, so a Local one needs ToUniversalTime first.
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

void DateTimeFormat::Append(std::string& out, const DateTime& value, std::string_view format) {
    if (format.empty()) format = "G";
    // A single character is always a standard format; a custom pattern of one specifier needs the
    // % prefix.
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) FormatPattern::ThrowInvalid();
        // ToUniversalTime reads an Unspecified value as local time, so 'U' shifts that one as
        // well.
        AppendCustom(out, format[0] == 'U' ? value.ToUniversalTime() : value, pattern);
        return;
    }
    AppendCustom(out, value, format);
}

}  // namespace Halvoran::Text
