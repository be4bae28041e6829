/*
 * Turns a tick count into text and text back into ticks. Append splits the value once into a sign
 * and unsigned parts, then hands those to the standard writer or, for a format of two or more
 * characters, to the pattern writer; both add to the caller's string. TryParse shares none of that
 * path: it cuts the text into digit runs and separators, lets the separators decide what each run
 * means, and checks ranges before it computes ticks. A bad format goes to
 * FormatPattern::ThrowInvalid, while unreadable text just gives false.
 */
#include "base/time/TimeSpanFormat.h"

#include <array>
#include <cstdint>

#include "base/text/FormatPattern.h"
#include "base/text/InvariantCulture.h"

namespace Halvoran::Text {
namespace {

// Fraction ticks are printed as this many decimal digits, so TicksPerSecond has to be ten to this
// power.
constexpr int kFractionDigits = FormatPattern::FractionDigits;
constexpr int kMaxDayDigits = 8;
constexpr std::uint64_t kMaxDays = static_cast<std::uint64_t>(INT64_MAX / TimeSpan::TicksPerDay);

// The span as unsigned parts; MinValue has no positive counterpart in ticks, but its parts do.
struct Parts {
    bool negative;
    std::uint64_t days;
    int hours;
    int minutes;
    int seconds;
    std::int64_t fraction;  // ticks within the second
};

Parts Split(TimeSpan value) {
    std::int64_t ticks = value.Ticks();
    // The negation is done on the unsigned value, because negating the lowest int64 as a signed
    // number overflows; here it gives 2^63.
    std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    auto time = static_cast<std::int64_t>(magnitude % perDay);
    // Each division counts units over the whole day and the remainder drops what larger units
    // hold: 3,723 seconds are 1 hour, 62 % 60 = 2 minutes and 3,723 % 60 = 3 seconds.
    return Parts{ticks < 0,
                 magnitude / perDay,
                 static_cast<int>(time / TimeSpan::TicksPerHour),
                 static_cast<int>(time / TimeSpan::TicksPerMinute % 60),
                 static_cast<int>(time / TimeSpan::TicksPerSecond % 60),
                 time % TimeSpan::TicksPerSecond};
}

// Expects one of the five letters that Append lets through, since any other would be written as
// "c". With seven fraction digits, 1 day 2 h 3 min 4.5 s becomes "1.02:03:04.5000000" for c,
// "1:2:03:04.5" for g and "1:02:03:04.5000000" for G.
void AppendStandard(std::string& out, const Parts& parts, char format) {
    if (parts.negative) out += '-';
    switch (format) {
        case 'g':
            if (parts.days != 0) {
                FormatPattern::AppendDigits(out, parts.days, 1);
                out += ':';
            }
            FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.hours), 1);
            break;
        case 'G':
            FormatPattern::AppendDigits(out, parts.days, 1);
            out += ':';
            FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.hours), 2);
            break;
        default:  // "c", "t", "T"
            if (parts.days != 0) {
                FormatPattern::AppendDigits(out, parts.days, 1);
                out += '.';
            }
            FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.hours), 2);
            break;
    }
    out += ':';
    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.minutes), 2);
    out += ':';
    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.seconds), 2);
    // G writes the fraction even when it is zero; the others leave it out then, along with its
    // point.
    if (format == 'G' || parts.fraction != 0) {
        out += '.';
        if (format == 'g')
            FormatPattern::AppendTrimmedFraction(out, parts.fraction, kFractionDigits);
        else
            FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(parts.fraction), kFractionDigits);
    }
}

// Walks the pattern one specifier or literal at a time. The sign is not written here, so a span
// and its negative give the same text. Whatever was appended before a bad specifier is met stays
// in the string.
void AppendCustom(std::string& out, const Parts& parts, std::string_view format) {
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        // Pattern characters used up by this step, not characters written.
        int length = 1;
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                length = FormatPattern::RepeatCount(format, i);
                if (length > 2) FormatPattern::ThrowInvalid();
                int value = ch == 'h' ? parts.hours : ch == 'm' ? parts.minutes : parts.seconds;
                FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(value), length);
                break;
            }
            case 'f':
            case 'F': {
                length = FormatPattern::RepeatCount(format, i);
                if (length > kFractionDigits) FormatPattern::ThrowInvalid();
                // Cuts off rather than rounds: a fraction of 1234567 under "fff" is divided by
                // 10^4 and gives 123. The length check above also keeps the table index from going
                // negative.
                std::int64_t fraction = parts.fraction / FormatPattern::PowersOfTen[kFractionDigits - length];
                if (ch == 'f')
                    FormatPattern::AppendDigits(out, static_cast<std::uint64_t>(fraction), length);
                else
                    FormatPattern::AppendTrimmedFraction(out, fraction, length);
                break;
            }
            case 'd':
                length = FormatPattern::RepeatCount(format, i);
                if (length > kMaxDayDigits) FormatPattern::ThrowInvalid();
                FormatPattern::AppendDigits(out, parts.days, length);
                break;
            default: {
                // The callback comes back here rather than to Append, so a one-character piece is
                // read as a custom specifier and not as a standard format.
                std::size_t used =
                    FormatPattern::AppendLiteral(format, i, out, [&](std::string_view one) { AppendCustom(out, parts, one); });
                // Other literals must be quoted or escaped, so that a mistyped specifier is not
                // silently printed.
                if (used == 0) FormatPattern::ThrowInvalid();
                length = static_cast<int>(used);
                break;
            }
        }
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

void TimeSpanFormat::Append(std::string& out, TimeSpan value, std::string_view format) {
    Parts parts = Split(value);
    if (format.empty()) {
        AppendStandard(out, parts, 'c');
        return;
    }
    // A single character is looked up as a standard format and never as a pattern, so "h" is
    // rejected although "hh" is accepted.
    if (format.size() == 1) {
        char c = format[0];
        if (c != 'c' && c != 't' && c != 'T' && c != 'g' && c != 'G') FormatPattern::ThrowInvalid();
        AppendStandard(out, parts, c);
        return;
    }
    AppendCustom(out, parts, format);
}

// Assigns the result on the last step only, so a failed parse leaves the caller's value as it was.
bool TimeSpanFormat::TryParse(std::string_view text, TimeSpan& result) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }

    // Numbers and the separators between them, e.g. "1.02:03:04.5" -> 1 2 3 4 5 and ".::.".
    std::array<std::string_view, 5> numbers{};
    std::string separators;
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        // An empty run rejects empty text, a leading or trailing separator and two in a row; the
        // count check stops a sixth number before it is stored. On success there is one separator
        // fewer than there are numbers.
        if (i == start || count == numbers.size()) return false;
        numbers[count++] = text.substr(start, i - start);
        if (i == text.size()) break;
        if (text[i] != '.' && text[i] != ':') return false;
        separators += text[i++];
    }

    // Checking the limit after each digit keeps the sum from wrapping however long the run is, and
    // leading zeros do no harm.
    auto value = [&](std::size_t index, std::uint64_t limit, std::uint64_t& out) {
        std::uint64_t v = 0;
        for (char c : numbers[index]) {
            v = v * 10 + static_cast<std::uint64_t>(c - '0');
            if (v > limit) return false;
        }
        out = v;
        return true;
    };

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    std::string_view fraction;
    std::size_t first = 0;  // index of the hours
    bool hasSeconds = false;
    if (separators.empty()) {
        if (!value(0, kMaxDays, days)) return false;
    } else {
        if (separators.starts_with(".:")) {
            if (!value(0, kMaxDays, days)) return false;
            first = 1;
            separators.erase(0, 1);
        } else if (separators.starts_with(":::")) {
            // Three colons are needed before the first number counts as days: "1:2:3:4" starts
            // with a day, while "1:2:3" is hours, minutes and seconds.
            if (!value(0, kMaxDays, days)) return false;
            first = 1;
            separators.erase(0, 1);
        }
        // With the day separator erased, only ":", "::" and "::." are left as valid shapes, so a
        // fraction needs seconds before it: "1:2.5" fails.
        if (separators == "::.") {
            fraction = numbers[first + 3];
            separators.pop_back();
        }
        if (separators == "::")
            hasSeconds = true;
        else if (separators != ":")
            return false;
        if (!value(first, 23, hours) || !value(first + 1, 59, minutes)) return false;
        if (hasSeconds && !value(first + 2, 59, seconds)) return false;
    }
    // Extra digits are refused, not rounded, which also keeps the table index below in range.
    if (fraction.size() > kFractionDigits) return false;

    std::int64_t fractionTicks = 0;
    for (char c : fraction) fractionTicks = fractionTicks * 10 + (c - '0');
    // Scales for the digits not written: with seven fraction digits, ".5" is 5 * 10^6 ticks.
    fractionTicks *= FormatPattern::PowersOfTen[kFractionDigits - fraction.size()];

    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    std::uint64_t timeTicks = ((hours * 60 + minutes) * 60 + seconds) * static_cast<std::uint64_t>(TimeSpan::TicksPerSecond) +
                              static_cast<std::uint64_t>(fractionTicks);
    // The day limit alone is not enough, as the last day fits only in part. The sum is rearranged
    // so that the test itself cannot overflow, and the negation below is then in range too.
    if (days > (static_cast<std::uint64_t>(INT64_MAX) - timeTicks) / perDay) return false;
    auto ticks = static_cast<std::int64_t>(days * perDay + timeTicks);
    result = TimeSpan(negative ? -ticks : ticks);
    return true;
}

}  // namespace Halvoran::Text
