/*
 * Reads date-time text in two ways, by recognising common layouts and by following a format
 * pattern, and both end in the same final step. The readers move a Cursor over the text and record
 * what they find in Fields, where -1 stands for a part the text did not give. They check shape
 * more than range, so a month 13 or an hour 25 gets through them and is refused in Finish. Finish
 * fills in defaults, applies AM or PM, builds the ticks and resolves the zone. The caller's result
 * is written only on success.
 */
#include "base/time/DateTimeParse.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/ExceptionTypes.h"
#include "base/time/DateTimeFormat.h"
#include "base/text/FormatPattern.h"
#include "base/text/InvariantCulture.h"

namespace Halvoran::Text {
namespace {

// Inclusive bound, checked in Finish. ReadOffset takes any two hour digits, so "+14:01" and
// "+99:00" are read there and refused only later.
constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;
// Two-digit years up to this one's last two digits belong to its century, later ones to the one before.
constexpr int kTwoDigitYearMax = 2049;

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Expects 0 to 99. With the pivot at 2049, 49 gives (20 - 0) * 100 + 49 = 2049 and 50 gives (20 -
// 1) * 100 + 50 = 1950.
int ToFourDigitYear(int year) {
    int century = kTwoDigitYearMax / 100;
    return (century - (year > kTwoDigitYearMax % 100 ? 1 : 0)) * 100 + year;
}

// What the text said; -1 where it said nothing.
struct Fields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    std::int64_t fraction = 0;  // ticks; may reach a whole second by rounding
    int dayOfWeek = -1;
    int meridiem = -1;  // 0 AM, 1 PM
    bool hasZone = false;
    bool zoneIsUtc = false;  // "Z" or "GMT", which RoundtripKind keeps as UTC
    std::int64_t offset = 0;
};

// A field set twice must agree with itself ("dd d" of "05 5" reads, of "05 6" does not).
bool Set(int& field, int value) {
    if (field != -1 && field != value) return false;
    field = value;
    return true;
}

// A forward reader over text it does not own, so the text must outlive it. pos_ has to stay within
// the text, because substr throws for a start beyond the end. ReadDigits and ReadFraction restore
// the position when they fail; ReadWord has moved even if the word turns out to be useless, so
// callers that may need to go back save Position and call Reset.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, so callers can test for a letter, digit or sign without asking
    // AtEnd first.
    char Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    std::size_t Position() const { return pos_; }
    void Reset(std::size_t pos) { pos_ = pos; }
    bool Accept(char c) {
        // The AtEnd test matters when c is '\0': Peek returns that past the end too, and pos_
        // would step beyond the text.
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    bool AcceptIgnoreCase(std::string_view word) {
        // Near the end substr yields a shorter view, whose size differs from the word's, so the
        // comparison fails without reading past the text.
        if (!EqualsIgnoreCase(text_.substr(pos_, word.size()), word)) return false;
        pos_ += word.size();
        return true;
    }
    bool SkipWhite() {
        std::size_t start = pos_;
        while (!AtEnd() && IsWhiteSpace(text_[pos_])) ++pos_;
        return pos_ != start;
    }
    std::string_view ReadWord() {
        std::size_t start = pos_;
        while (!AtEnd() && IsAlpha(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // Between minDigits and maxDigits digits; fails (moving nothing) when fewer stand there.
    bool ReadDigits(int minDigits, int maxDigits, int& value, int* count = nullptr) {
        std::size_t start = pos_;
        int number = 0;
        int digits = 0;
        maxDigits = std::min(maxDigits, 9);  // stays within int
        while (digits < maxDigits && !AtEnd() && IsDigit(text_[pos_])) {
            number = number * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        if (digits < minDigits) {
            pos_ = start;
            return false;
        }
        // Written only on success, so a caller's default survives a failed read.
        value = number;
        if (count) *count = digits;
        return true;
    }
    // Fraction digits as ticks, rounded half to even beyond the seventh digit.
    bool ReadFraction(int minDigits, int maxDigits, std::int64_t& ticks) {
        std::size_t start = pos_;
        std::int64_t value = 0;
        int digits = 0;
        int roundDigit = -1;
        bool sticky = false;
        // Digits past the seventh no longer enter value: the first of them becomes roundDigit, and
        // sticky notes whether a nonzero one follows. A long run of digits therefore cannot
        // overflow.
        while (digits < maxDigits && !AtEnd() && IsDigit(text_[pos_])) {
            int d = text_[pos_++] - '0';
            if (digits < FormatPattern::FractionDigits)
                value = value * 10 + d;
            else if (roundDigit < 0)
                roundDigit = d;
            else if (d != 0)
                sticky = true;
            ++digits;
        }
        if (digits < minDigits) {
            pos_ = start;
            return false;
        }
        // Scales a short fraction up to ticks: "25" becomes 25 * 10^5 = 2,500,000 ticks, a quarter
        // of a second.
        if (digits < FormatPattern::FractionDigits) value *= FormatPattern::PowersOfTen[FormatPattern::FractionDigits - digits];
        // An exact half goes to the even neighbour: "12345675" becomes 1234568, while "12345665"
        // stays 1234566. "99999995" rounds up to 10,000,000 ticks, a whole second, which Finish
        // carries over by plain addition.
        if (roundDigit > 5 || (roundDigit == 5 && (sticky || value % 2 == 1))) ++value;
        ticks = value;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Index of word among names in any letter case, or -1.
template <std::size_t N>
int IndexOf(std::string_view word, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (EqualsIgnoreCase(word, names[i])) return static_cast<int>(i);
    return -1;
}

// Month 1..12 by full or abbreviated name, or -1.
int MatchMonth(std::string_view word) {
    int index = IndexOf(word, DateTimeFormat::MonthNames);
    if (index < 0) index = IndexOf(word, DateTimeFormat::AbbreviatedMonthNames);
    return index < 0 ? -1 : index + 1;
}

// Day of week 0..6 (Sunday first) by full or abbreviated name, or -1.
int MatchDay(std::string_view word) {
    int index = IndexOf(word, DateTimeFormat::DayNames);
    return index >= 0 ? index : IndexOf(word, DateTimeFormat::AbbreviatedDayNames);
}

// "+hh:mm", "+hhmm", "+hh" (hours one or two digits); the sign is at the cursor.
bool ReadOffset(Cursor& cursor, Fields& fields, bool requireMinutes) {
    bool negative = cursor.Peek() == '-';
    if (!cursor.Accept('+') && !cursor.Accept('-')) return false;
    int hours = 0;
    int minutes = 0;
    if (!cursor.ReadDigits(1, 2, hours)) return false;
    bool colon = cursor.Accept(':');
    // Hours are read greedily, so "+0530" splits into 05 and 30, but "+530" takes 53 as the hours
    // and leaves a lone 0. Without a colon that still counts as an offset of hours only, and the 0
    // stays unread at the cursor.
    if (!cursor.ReadDigits(2, 2, minutes)) {
        if (colon || requireMinutes) return false;
        minutes = 0;
    }
    if (minutes > 59) return false;
    fields.hasZone = true;
    // Clears the mark ReadZone sets for "GMT", so "GMT+02:00" is converted as an offset and not
    // kept as UTC.
    fields.zoneIsUtc = false;
    // The sign covers hours and minutes together: "-03:30" is -(3 h + 30 min), not -3 h + 30 min.
    fields.offset = (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
    return true;
}

// Builds the value and applies the zone rules of the styles.
bool Finish(Fields fields, DateTimeStyles styles, DateTime& result) {
    // Only a format pattern can leave out the year, since the lenient reader demands a full date.
    // "HH:mm" on "10:30" gives 0001-01-01 10:30.
    if (fields.year < 0) {
        fields.year = 1;
        fields.month = fields.month < 0 ? 1 : fields.month;
        fields.day = fields.day < 0 ? 1 : fields.day;
    }
    if (fields.month < 0) fields.month = 1;
    if (fields.day < 0) fields.day = 1;
    int hour = fields.hour < 0 ? 0 : fields.hour;
    if (fields.meridiem >= 0) {
        // With a designator, 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. "13 PM" is
        // refused, although 13 alone is a valid hour.
        if (hour > 12) return false;
        if (fields.meridiem == 0 && hour == 12) hour = 0;
        if (fields.meridiem == 1 && hour < 12) hour += 12;
    }
    int minute = fields.minute < 0 ? 0 : fields.minute;
    int second = fields.second < 0 ? 0 : fields.second;
    // The order matters: DaysInMonth is asked only after year and month are known to be in range.
    if (fields.year < 1 || fields.year > 9999 || fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > DateTime::DaysInMonth(fields.year, fields.month) || hour > 23 || minute > 59 || second > 59)
        return false;

    DateTime parsed(fields.year, fields.month, fields.day, hour, minute, second);
    // Compared before the fraction is added, so a fraction that rounds up past midnight does not
    // turn a correct weekday into a mismatch.
    if (fields.dayOfWeek >= 0 && static_cast<int>(parsed.DayOfWeek()) != fields.dayOfWeek) return false;
    std::int64_t ticks = parsed.Ticks() + fields.fraction;
    // Rounding the fraction up in the last second of year 9999 can pass the maximum.
    if (ticks > DateTime::MaxTicks) return false;

    // Text without a zone is settled by the styles, and AssumeLocal wins if AssumeUniversal is set
    // too. Branches that need no conversion return at once; the others set an offset and go on to
    // the shared conversion below.
    if (!fields.hasZone) {
        if (HasFlag(styles, DateTimeStyles::AssumeLocal)) {
            if (!HasFlag(styles, DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(ticks, DateTimeKind::Local);
                return true;
            }
            fields.offset = DateTime::GetLocalUtcOffset(DateTime(ticks, DateTimeKind::Local)).Ticks();
        } else if (HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
            if (HasFlag(styles, DateTimeStyles::AdjustToUniversal)) {
                result = DateTime(ticks, DateTimeKind::Utc);
                return true;
            }
            fields.offset = 0;
        } else {
            // With neither assumption the clock reading is kept as it stands, and
            // AdjustToUniversal has no effect.
            result = DateTime(ticks, DateTimeKind::Unspecified);
            return true;
        }
    }
    if (fields.offset < -kMaxOffsetTicks || fields.offset > kMaxOffsetTicks) return false;
    // Comes before the conversion, which would otherwise turn "Z" text into local time. A numeric
    // offset does not qualify, not even "+00:00".
    if (fields.zoneIsUtc && HasFlag(styles, DateTimeStyles::RoundtripKind)) {
        result = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    // The offset is local minus UTC, so it is subtracted: 12:00 at +02:00 is 10:00 UTC.
    std::int64_t utc = ticks - fields.offset;
    // A valid clock reading can still leave the range here, as 0001-01-01T00:00 at +01:00 does.
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
    DateTime universal(utc, DateTimeKind::Utc);
    result = HasFlag(styles, DateTimeStyles::AdjustToUniversal) ? universal : universal.ToLocalTime();
    return true;
}

// ----- Lenient reading -----

bool ReadYear(Cursor& cursor, int& year) {
    int digits = 0;
    // A fifth digit fails the read instead of being left behind. The digit count, not the value,
    // decides on the century: "24" is 2024, but "0024" is the year 24.
    if (!cursor.ReadDigits(1, 4, year, &digits) || IsDigit(cursor.Peek())) return false;
    if (digits <= 2) year = ToFourDigitYear(year);
    return true;
}

bool IsDateSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

bool ReadMonthWord(Cursor& cursor, int& month) {
    month = MatchMonth(cursor.ReadWord());
    return month > 0;
}

bool ReadDate(Cursor& cursor, Fields& fields) {
    if (IsAlpha(cursor.Peek())) {
        // "March 5, 2024", "Mar 05 2024"
        if (!ReadMonthWord(cursor, fields.month)) return false;
        cursor.SkipWhite();
        if (!cursor.ReadDigits(1, 2, fields.day)) return false;
        cursor.Accept(',');
        cursor.SkipWhite();
        return ReadYear(cursor, fields.year);
    }
    int first = 0;
    int firstDigits = 0;
    // Refuses five or more digits in a row, so compact dates such as "20240305" are not read here.
    if (!cursor.ReadDigits(1, 4, first, &firstDigits) || IsDigit(cursor.Peek())) return false;
    char separator = cursor.Peek();
    if (IsDateSeparator(separator)) {
        cursor.Accept(separator);
        // Three or four leading digits can only be a year; one or two are a day or a month,
        // depending on what follows the separator.
        if (firstDigits >= 3) {
            // Year first: "2024-03-05", "2024/03/05", "2024-Mar-05"
            fields.year = first;
            if (IsAlpha(cursor.Peek())) {
                if (!ReadMonthWord(cursor, fields.month)) return false;
            } else if (!cursor.ReadDigits(1, 2, fields.month)) {
                return false;
            }
            // The second separator must equal the first, so "2024-03/05" fails.
            return cursor.Accept(separator) && cursor.ReadDigits(1, 2, fields.day) && !IsDigit(cursor.Peek());
        }
        if (IsAlpha(cursor.Peek())) {
            // "05-Mar-2024"
            fields.day = first;
            if (!ReadMonthWord(cursor, fields.month)) return false;
        } else {
            // The invariant order is month, day, year: "03/05/2024".
            fields.month = first;
            if (!cursor.ReadDigits(1, 2, fields.day)) return false;
        }
        return cursor.Accept(separator) && ReadYear(cursor, fields.year);
    }
    // Blanks between the parts work only with a month name; "05 03 2024" fails in ReadMonthWord.
    if (firstDigits <= 2 && IsWhiteSpace(separator)) {
        // "05 Mar 2024"
        fields.day = first;
        cursor.SkipWhite();
        if (!ReadMonthWord(cursor, fields.month)) return false;
        cursor.SkipWhite();
        return ReadYear(cursor, fields.year);
    }
    return false;
}

bool ReadTime(Cursor& cursor, Fields& fields) {
    if (!cursor.ReadDigits(1, 2, fields.hour) || !cursor.Accept(':') || !cursor.ReadDigits(1, 2, fields.minute)) return false;
    if (cursor.Accept(':')) {
        if (!cursor.ReadDigits(1, 2, fields.second)) return false;
        // A point without a digit after it is left unread, and the lenient reader then fails
        // because text remains.
        if (cursor.Peek() == '.' && IsDigit(cursor.Peek(1))) {
            cursor.Accept('.');
            if (!cursor.ReadFraction(1, 1 << 20, fields.fraction)) return false;
        }
    }
    // Catches a third digit, as in "12:345", which would otherwise be left over after the minutes.
    if (IsDigit(cursor.Peek())) return false;
    std::size_t mark = cursor.Position();
    cursor.SkipWhite();
    // The word may be a zone: for "10:30 GMT" the cursor goes back to the mark, so ReadZone finds
    // the blank and the word again.
    std::string_view word = cursor.ReadWord();
    if (EqualsIgnoreCase(word, DateTimeFormat::AMDesignator))
        fields.meridiem = 0;
    else if (EqualsIgnoreCase(word, DateTimeFormat::PMDesignator))
        fields.meridiem = 1;
    else
        cursor.Reset(mark);
    return true;
}

bool ReadZone(Cursor& cursor, Fields& fields) {
    std::size_t mark = cursor.Position();
    cursor.SkipWhite();
    char c = cursor.Peek();
    if (c == '+' || c == '-') return ReadOffset(cursor, fields, false);
    // No zone is a success with hasZone still false. Any other character is put back for
    // ParseLenient to refuse at its final check.
    if (!IsAlpha(c)) {
        cursor.Reset(mark);
        return true;
    }
    std::string_view word = cursor.ReadWord();
    if (!EqualsIgnoreCase(word, "Z") && !EqualsIgnoreCase(word, "GMT") && !EqualsIgnoreCase(word, "UTC")) return false;
    fields.hasZone = true;
    fields.zoneIsUtc = true;
    fields.offset = 0;
    // "GMT+02:00" names the offset from GMT.
    if (cursor.Peek() == '+' || cursor.Peek() == '-') return ReadOffset(cursor, fields, false);
    return true;
}

bool ParseLenient(std::string_view text, Fields& fields) {
    Cursor cursor(text);
    cursor.SkipWhite();
    if (IsAlpha(cursor.Peek())) {
        std::size_t mark = cursor.Position();
        int day = MatchDay(cursor.ReadWord());
        if (day >= 0) {
            fields.dayOfWeek = day;
            cursor.Accept(',');
            cursor.SkipWhite();
        } else {
            // Not a weekday, so probably a month name such as "March"; ReadDate has to see the
            // word from its start.
            cursor.Reset(mark);
        }
    }
    if (!ReadDate(cursor, fields)) return false;

    bool white = cursor.SkipWhite();
    // The T counts only directly after the date and before a digit. After a blank it falls to
    // ReadZone, which refuses it.
    bool timeMark = !white && (cursor.Peek() == 'T' || cursor.Peek() == 't') && IsDigit(cursor.Peek(1));
    if (timeMark) cursor.Accept(cursor.Peek());
    if (IsDigit(cursor.Peek())) {
        if (!white && !timeMark) return false;
        if (!ReadTime(cursor, fields)) return false;
    }
    if (!ReadZone(cursor, fields)) return false;
    cursor.SkipWhite();
    // The whole text must be used up; several readers leave odd characters behind and rely on this
    // check.
    return cursor.AtEnd();
}

// ----- Exact reading -----

bool ReadExactToken(Cursor& cursor, std::string_view format, std::size_t& i, Fields& fields, DateTimeStyles styles) {
    // Matches the pattern element at i against the text and moves i past it. A run of the same
    // letter is one element, and cases where a run means nothing special set used themselves.
    char ch = format[i];
    int length = FormatPattern::RepeatCount(format, i);
    std::size_t used = static_cast<std::size_t>(length);
    int value = 0;
    // A single letter takes one or two digits, a longer run exactly its own length: "d" reads "5"
    // or "05", "dd" only "05".
    int minDigits = length == 1 ? 1 : length;
    int maxDigits = length == 1 ? 2 : length;
    bool ok = true;
    switch (ch) {
        case 'y':
            // The century is added before Set compares, so "yy yyyy" accepts "24 2024".
            ok = cursor.ReadDigits(minDigits, maxDigits, value) && Set(fields.year, length <= 2 ? ToFourDigitYear(value) : value);
            break;
        case 'M':
            if (length <= 2)
                ok = cursor.ReadDigits(minDigits, maxDigits, value) && Set(fields.month, value);
            else {
                int index = IndexOf(cursor.ReadWord(), length == 3 ? DateTimeFormat::AbbreviatedMonthNames : DateTimeFormat::MonthNames);
                ok = index >= 0 && Set(fields.month, index + 1);
            }
            break;
        case 'd':
            if (length <= 2) {
                ok = cursor.ReadDigits(minDigits, maxDigits, value) && Set(fields.day, value);
            } else {
                int day = IndexOf(cursor.ReadWord(), length == 3 ? DateTimeFormat::AbbreviatedDayNames : DateTimeFormat::DayNames);
                ok = day >= 0 && Set(fields.dayOfWeek, day);
            }
            break;
        case 'h':
        case 'H':
            // Both letters fill the same field, so "h" also accepts 15 as long as no AM or PM is
            // given. Runs longer than two count as two.
            ok = cursor.ReadDigits(std::min(minDigits, 2), std::min(maxDigits, 2), value) && Set(fields.hour, value);
            break;
        case 'm':
            ok = cursor.ReadDigits(std::min(minDigits, 2), std::min(maxDigits, 2), value) && Set(fields.minute, value);
            break;
        case 's':
            ok = cursor.ReadDigits(std::min(minDigits, 2), std::min(maxDigits, 2), value) && Set(fields.second, value);
            break;
        case 'f':
        case 'F':
            // "f" demands exactly its number of digits, "F" accepts fewer or none. More than seven
            // letters never match.
            ok = length <= FormatPattern::FractionDigits && cursor.ReadFraction(ch == 'f' ? length : 0, length, fields.fraction);
            break;
        case 't':
            if (length == 1) {
                char c = Lower(cursor.Peek());
                ok = (c == 'a' || c == 'p') && Set(fields.meridiem, c == 'a' ? 0 : 1);
                if (ok) cursor.Accept(cursor.Peek());
            } else {
                // A failed AcceptIgnoreCase leaves the cursor in place, so PM is tried at the same
                // position.
                ok = cursor.AcceptIgnoreCase(DateTimeFormat::AMDesignator) ? Set(fields.meridiem, 0)
                     : cursor.AcceptIgnoreCase(DateTimeFormat::PMDesignator) ? Set(fields.meridiem, 1)
                                                                              : false;
            }
            break;
        case 'z':
            if (length == 1) {
                ok = ReadOffset(cursor, fields, false);
            } else {
                // "zz" is two hour digits, "zzz" adds the minutes.
                std::size_t mark = cursor.Position();
                ok = ReadOffset(cursor, fields, length >= 3);
                // Three characters are the sign and two digits, so "zz" takes "+05" but neither
                // "+5" nor "+0530".
                if (ok && length == 2 && cursor.Position() - mark != 3) ok = false;
            }
            break;
        case 'K':
            used = 1;
            // "K" takes a capital Z, an offset with minutes, or nothing. In the last case hasZone
            // stays false and the styles decide in Finish.
            if (cursor.Accept('Z')) {
                fields.hasZone = true;
                fields.zoneIsUtc = true;
                fields.offset = 0;
            } else if (cursor.Peek() == '+' || cursor.Peek() == '-') {
                ok = ReadOffset(cursor, fields, true);
            }
            break;
        case 'g':
            ok = cursor.AcceptIgnoreCase(DateTimeFormat::EraName) || cursor.AcceptIgnoreCase("AD");
            break;
        case '\'':
        case '"': {
            std::string literal;
            used = FormatPattern::ReadQuoted(format, i, literal);
            for (char c : literal) {
                // Under AllowInnerWhite a blank in the pattern matches any run of white space,
                // including none.
                if (c == ' ' && HasFlag(styles, DateTimeStyles::AllowInnerWhite))
                    cursor.SkipWhite();
                else if (!cursor.Accept(c))
                    return false;
            }
            break;
        }
        case '%': {
            if (i + 1 >= format.size() || format[i + 1] == '%') return false;
            // Cutting out one character makes the letter a run of one. "%d" is thus a custom
            // pattern for the day, while "d" alone would be taken as a standard format.
            std::string_view single = format.substr(i + 1, 1);
            std::size_t inner = 0;
            if (!ReadExactToken(cursor, single, inner, fields, styles)) return false;
            used = 2;
            break;
        }
        case '\\':
            if (i + 1 >= format.size() || !cursor.Accept(format[i + 1])) return false;
            used = 2;
            break;
        case '.':
            used = 1;
            if (!cursor.Accept('.')) {
                // ".FFF" may stand for nothing at all when the fraction is zero.
                if (i + 1 < format.size() && format[i + 1] == 'F') {
                    // Skips the F run together with the point, so "ss.FFF" accepts "45" and the
                    // fraction stays zero.
                    used += static_cast<std::size_t>(FormatPattern::RepeatCount(format, i + 1));
                    break;
                }
                return false;
            }
            break;
        default:
            used = 1;
            if (IsWhiteSpace(ch) && HasFlag(styles, DateTimeStyles::AllowInnerWhite))
                cursor.SkipWhite();
            else if (!cursor.Accept(ch))
                return false;
            break;
    }
    // i moves even when ok is false, which does no harm because the callers stop at the first
    // failure.
    i += used;
    return ok;
}

}  // namespace

// White space is always tolerated here; the styles matter only in Finish.
bool DateTimeParse::TryParse(std::string_view text, DateTimeStyles styles, DateTime& result) {
    Fields fields;
    return ParseLenient(text, fields) && Finish(fields, styles, result);
}

bool DateTimeParse::TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles, DateTime& result) {
    if (format.empty()) return false;
    bool universal = false;
    if (format.size() == 1) {
        char letter = format[0];
        format = DateTimeFormat::StandardPattern(letter);
        if (format.empty()) return false;
        // These letters stand for UTC text, whose zone is a fixed part of the pattern and so never
        // reaches Fields while reading.
        universal = letter == 'r' || letter == 'R' || letter == 'u' || letter == 'U';
    }
    Fields fields;
    Cursor cursor(text);
    if (HasFlag(styles, DateTimeStyles::AllowLeadingWhite)) cursor.SkipWhite();
    try {
        std::size_t i = 0;
        while (i < format.size())
            if (!ReadExactToken(cursor, format, i, fields, styles)) return false;
    } catch (const FormatException&) {
        return false;  // a pattern with an unclosed quote matches nothing
    }
    if (HasFlag(styles, DateTimeStyles::AllowTrailingWhite)) cursor.SkipWhite();
    if (!cursor.AtEnd()) return false;
    // Set after reading, so Finish treats the text as if it ended in "Z": the Assume styles no
    // longer apply, and the result becomes local time unless RoundtripKind or AdjustToUniversal is
    // set.
    if (universal) {
        fields.hasZone = true;
        fields.zoneIsUtc = true;
        fields.offset = 0;
    }
    return Finish(fields, styles, result);
}

}  // namespace Halvoran::Text
