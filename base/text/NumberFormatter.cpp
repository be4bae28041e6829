#include "base/text/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "base/ExceptionTypes.h"
#include "base/text/InvariantCulture.h"

namespace Halvoran::Text {
namespace {

// Translations are format strings, so a precision is data: a bound keeps "{0:D999999999}" from
// asking for a gigabyte of zeros.
constexpr int kMaxPrecision = 99;

// Digits that guarantee a round trip; the shortest text switches to scientific notation only
// beyond them, so "-60" stays "-60" and not "-6E+01".
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kSingleRoundTripDigits = 9;
// Custom patterns see this many significant digits, as they always have.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;

constexpr int kDefaultExponentialDigits = 6;
// Decimal digits of "N", "F", "C" and "P" in the invariant culture.
constexpr int kDefaultDecimalDigits = 2;
constexpr int kGroupSize = 3;

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

[[noreturn]] void ThrowBadSpecifier() { throw FormatException("Format specifier was invalid."); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Collects the characters of one number on the stack and hands them to the string in one
// append: numbers are written a character at a time, and the logger writes many of them.
class TextBuffer {
public:
    explicit TextBuffer(std::string& target) : target_(target) {}
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer() { Flush(); }

    void Put(char c) {
        if (length_ == buffer_.size()) Flush();
        buffer_[length_++] = c;
    }
    void Put(std::string_view text) {
        for (char c : text) Put(c);
    }
    void Put(std::size_t count, char c) {
        for (; count > 0; --count) Put(c);
    }
    void PutDigits(std::uint64_t value, int minDigits) {
        char text[24];
        auto result = std::to_chars(text, text + sizeof text, value);
        auto length = static_cast<int>(result.ptr - text);
        if (minDigits > length) Put(static_cast<std::size_t>(minDigits - length), '0');
        Put(std::string_view(text, static_cast<std::size_t>(length)));
    }
    std::size_t Size() const { return target_.size() + length_; }
    void Insert(std::size_t position, char c) {
        Flush();
        target_.insert(position, 1, c);
    }

private:
    void Flush() {
        target_.append(buffer_.data(), length_);
        length_ = 0;
    }

    std::string& target_;
    std::array<char, 128> buffer_;
    std::size_t length_ = 0;
};

// A decimal number as digits and a scale: value = 0.d1d2d3... x 10^scale. Zero has no digits.
struct NumberBuffer {
    // Left uninitialised: only the first count digits are ever read.
    std::array<char, 1100> digits;
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool floating = false;
    // The digits are the value itself, not a rounded conversion of it: integers, and floating
    // point whose cut could fall on a tie. Only then may a later cut round, half away from zero.
    bool exact = true;
    double magnitude = 0.0;  // floating point: the value, for a late load of its exact digits

    char At(int i) const { return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '\0'; }
};

// Reads digits in order, '0' past the last: the writers below pad with zeros this way. Keeps
// its own copy of the count, which character stores into the output would otherwise reload.
class DigitReader {
public:
    explicit DigitReader(const NumberBuffer& number) : digits_(number.digits.data()), count_(number.count) {}
    bool HasMore() const { return index_ < count_; }
    char Next() { return index_ < count_ ? digits_[index_++] : '0'; }

private:
    const char* digits_;
    int count_;
    int index_ = 0;
};

void LoadUnsigned(NumberBuffer& number, std::uint64_t value) {
    if (value == 0) {
        number.count = 0;
        number.scale = 0;
        return;
    }
    auto result = std::to_chars(number.digits.data(), number.digits.data() + 24, value);
    number.count = static_cast<int>(result.ptr - number.digits.data());
    number.scale = number.count;
}

// Reads the text of std::to_chars ("1.2345e+02", "0.00123", "120") into the buffer.
void LoadConverted(NumberBuffer& number, const char* first, const char* last) {
    // Counts stay in locals: stores through char pointers would make the compiler reload them.
    int integerDigits = -1;
    int exponent = 0;
    int total = 0;
    int leadingZeros = 0;
    int count = 0;
    char* digits = number.digits.data();
    for (const char* p = first; p < last; ++p) {
        char c = *p;
        if (c == '.') {
            integerDigits = total;
        } else if (c == 'e') {
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
            break;
        } else {
            ++total;
            if (count == 0 && c == '0')
                ++leadingZeros;
            else
                digits[count++] = c;
        }
    }
    // Without a point every digit is an integer digit ("5e-01", "120").
    if (integerDigits < 0) integerDigits = total;
    while (count > 0 && digits[count - 1] == '0') --count;
    number.count = count;
    number.scale = count == 0 ? 0 : integerDigits - leadingZeros + exponent;
}

enum class DigitMode { Shortest, Significant, Fractional };

// Decimal places of the exact binary value: m * 2^-k with m odd has exactly k of them, the last
// one always a 5. A value with them all whole (k <= 0) gives 0.
int ExactFractionDigits(double magnitude) {
    int exponent = 0;
    double mantissa = std::frexp(magnitude, &exponent);
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int lowest = exponent - 53 + std::countr_zero(bits);
    return lowest < 0 ? -lowest : 0;
}

// Every digit of the value; the conversion needs no rounding at its own exact length.
void LoadExact(NumberBuffer& number, double magnitude) {
    std::array<char, 1200> text;  // 309 integer digits or 1074 decimal places, never both
    auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed,
                                ExactFractionDigits(magnitude));
    LoadConverted(number, text.data(), result.ptr);
    number.exact = true;
}

// Whether a cut at `precision` significant digits can fall on an exact half: the exact value then
// has precision + 1 of them. `scale` is that of the correctly rounded digits, one above the exact
// scale when the rounding carried, so both are tried.
bool MayTieAtSignificant(double magnitude, int precision, int scale) {
    int fractionDigits = ExactFractionDigits(magnitude);
    if (fractionDigits == 0) return scale > precision;
    return fractionDigits == precision - scale + 1 || fractionDigits == precision - scale + 2;
}

// The conversion rounds an exact half to even; every format here rounds it away from zero, so a
// cut that may fall on a half works on all the digits of the value and rounds later.
void LoadFloating(NumberBuffer& number, double value, float single, bool isSingle, DigitMode mode, int precision) {
    std::array<char, 1200> text;  // uninitialised: to_chars writes what is read
    char* first = text.data();
    char* last = text.data() + text.size();
    double magnitude = std::fabs(value);
    std::to_chars_result result{};
    number.exact = false;
    switch (mode) {
        case DigitMode::Shortest:
            result = isSingle ? std::to_chars(first, last, std::fabs(single), std::chars_format::scientific)
                              : std::to_chars(first, last, magnitude, std::chars_format::scientific);
            break;
        case DigitMode::Significant:
            result = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision - 1);
            LoadConverted(number, first, result.ptr);
            if (MayTieAtSignificant(magnitude, precision, number.scale)) LoadExact(number, magnitude);
            return;
        case DigitMode::Fractional:
            if (ExactFractionDigits(magnitude) == precision + 1) {
                LoadExact(number, magnitude);
                return;
            }
            result = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision);
            break;
    }
    LoadConverted(number, first, result.ptr);
}

// A letter with an optional precision is a standard format; anything else is a custom pattern
// (returned as '\0'). An empty format is "G".
char ParseFormatSpecifier(std::string_view format, int& digits) {
    digits = -1;
    if (format.empty()) return 'G';
    char c = format[0];
    if (IsAsciiLetter(c)) {
        std::size_t i = 1;
        long long n = 0;
        while (i < format.size() && IsDigit(format[i])) {
            if (n <= kMaxPrecision) n = n * 10 + (format[i] - '0');
            ++i;
        }
        if (i == format.size() || format[i] == '\0') {
            if (i > 1) {
                if (n > kMaxPrecision) ThrowBadSpecifier();
                digits = static_cast<int>(n);
            }
            return c;
        }
    }
    return c == '\0' ? 'G' : '\0';
}

// Half away from zero. Standard formats convert to the digits they keep, so only exact digits
// are cut here; custom patterns cut their rounded digits where no half can hide.
void RoundNumber(NumberBuffer& number, int pos) {
    int i = 0;
    while (i < pos && i < number.count) ++i;
    if (i == pos && i < number.count && number.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && number.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++number.digits[static_cast<std::size_t>(i - 1)];
        } else {
            ++number.scale;
            number.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && number.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    if (i == 0) {
        // Integers have no negative zero; floating point keeps its sign ("-0.00").
        if (!number.floating) number.negative = false;
        number.scale = 0;
    }
    number.count = i;
}

void AppendHex(TextBuffer& out, std::uint64_t value, bool upper, int minDigits) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[16];
    int length = 0;
    do {
        text[length++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (minDigits > length) out.Put(static_cast<std::size_t>(minDigits - length), '0');
    while (length > 0) out.Put(text[--length]);
}

void FormatExponent(TextBuffer& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.Put(expChar);
    if (value < 0) {
        out.Put('-');
        value = -value;
    } else if (positiveSign) {
        out.Put('+');
    }
    out.PutDigits(static_cast<std::uint64_t>(value), minDigits);
}

void FormatFixed(TextBuffer& out, const NumberBuffer& number, int decimals, bool grouped) {
    DigitReader digits(number);
    const int digPos = number.scale;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            out.Put(digits.Next());
            int remaining = digPos - 1 - i;
            if (grouped && remaining > 0 && remaining % kGroupSize == 0) out.Put(',');
        }
    } else {
        out.Put('0');
    }
    if (decimals > 0) {
        out.Put('.');
        if (digPos < 0) {
            int zeroes = std::min(-digPos, decimals);
            out.Put(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) out.Put(digits.Next());
    }
}

void FormatScientific(TextBuffer& out, const NumberBuffer& number, int digitCount, char expChar) {
    DigitReader digits(number);
    out.Put(digits.Next());
    if (digitCount != 1) out.Put('.');
    while (--digitCount > 0) out.Put(digits.Next());
    FormatExponent(out, number.count == 0 ? 0 : number.scale - 1, expChar, 3, true);
}

void FormatGeneral(TextBuffer& out, const NumberBuffer& number, int maxDigits, char expChar) {
    DigitReader digits(number);
    int digPos = number.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    if (digPos > 0) {
        do {
            out.Put(digits.Next());
        } while (--digPos > 0);
    } else {
        out.Put('0');
    }
    if (digits.HasMore() || digPos < 0) {
        out.Put('.');
        for (; digPos < 0; ++digPos) out.Put('0');
        while (digits.HasMore()) out.Put(digits.Next());
    }
    if (scientific) FormatExponent(out, number.scale - 1, expChar, 2, true);
}

void NumberToString(TextBuffer& out, NumberBuffer& number, char format, int maxDigits) {
    switch (format) {
        case 'C':
        case 'c':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('(');
            out.Put(CurrencySymbol);
            FormatFixed(out, number, maxDigits, true);
            if (number.negative) out.Put(')');
            return;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('-');
            FormatFixed(out, number, maxDigits, format == 'N' || format == 'n');
            return;
        case 'E':
        case 'e':
            if (maxDigits < 0) maxDigits = kDefaultExponentialDigits;
            ++maxDigits;
            RoundNumber(number, maxDigits);
            if (number.negative) out.Put('-');
            FormatScientific(out, number, maxDigits, format);
            return;
        case 'R':
        case 'r':
            if (!number.floating) ThrowBadSpecifier();
            format = format == 'R' ? 'G' : 'g';
            [[fallthrough]];
        case 'G':
        case 'g':
            if (maxDigits < 1) maxDigits = number.count;
            RoundNumber(number, maxDigits);
            if (number.negative) out.Put('-');
            FormatGeneral(out, number, maxDigits, format == 'G' ? 'E' : 'e');
            return;
        case 'P':
        case 'p':
            if (maxDigits < 0) maxDigits = kDefaultDecimalDigits;
            number.scale += 2;
            RoundNumber(number, number.scale + maxDigits);
            if (number.negative) out.Put('-');
            FormatFixed(out, number, maxDigits, true);
            out.Put(" %");
            return;
        default:
            ThrowBadSpecifier();
    }
}

bool IsPerMille(std::string_view format, std::size_t pos) { return format.substr(pos, kPerMille.size()) == kPerMille; }

// Start of the section of a ";"-separated custom pattern: 0 positive, 1 negative, 2 zero.
// A missing or empty section falls back to the first.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

// significantDigits: the most digits the pattern may show of the value, as for the rounded digits.
void NumberToStringFormat(TextBuffer& out, NumberBuffer& number, std::string_view format, int significantDigits) {
    const std::size_t start = out.Size();
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    std::size_t section = FindSection(format, number.count == 0 ? 2 : number.negative ? 1 : 0);
    const std::size_t size = format.size();
    std::size_t src = 0;

    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;
        char ch;
        while (src < size && (ch = format[src++]) != '\0' && ch != ';') {
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < size && format[src] != '\0' && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < size && format[src] != '\0') ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < size && format[src] == '0') ||
                        (src + 1 < size && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        while (++src < size && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }

        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }

        if (number.count != 0) {
            number.scale += scaleAdjust;
            int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            // A lone 5 just past the cut may be the rounding of 4999... or of 5000...1.
            if (!number.exact && pos >= 0 && pos == number.count - 1 &&
                number.digits[static_cast<std::size_t>(pos)] == '5') {
                LoadExact(number, number.magnitude);
                number.scale += scaleAdjust;
            }
            RoundNumber(number, std::min(pos, significantDigits));
            if (number.count == 0) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }
    src = section;

    // Positions (counted from the decimal point) after which a group separator goes, nearest last.
    std::vector<int> separatorPositions;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupEnd = kGroupSize; numDigits > groupEnd; groupEnd += kGroupSize) separatorPositions.push_back(groupEnd);
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;
    auto appendSeparatorIfDue = [&]() {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<std::size_t>(separatorIndex)] + 1) {
            out.Put(',');
            --separatorIndex;
        }
    };

    if (number.negative && section == 0 && number.scale != 0) out.Put('-');

    bool decimalWritten = false;
    int cur = 0;
    char ch;
    while (src < size && (ch = format[src++]) != '\0' && ch != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the first placeholder.
            while (adjust > 0) {
                out.Put(number.At(cur) != '\0' ? number.digits[static_cast<std::size_t>(cur++)] : '0');
                appendSeparatorIfDue();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    digit = number.At(cur) != '\0' ? number.digits[static_cast<std::size_t>(cur++)]
                                                   : (digPos > lastDigit ? '0' : '\0');
                }
                if (digit != '\0') {
                    out.Put(digit);
                    appendSeparatorIfDue();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // only the first point counts
                if (lastDigit < 0 || (decimalPos < digitCount && number.At(cur) != '\0')) {
                    out.Put('.');
                    decimalWritten = true;
                }
                break;
            case '%':
                out.Put('%');
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < size && format[src] != '\0' && format[src] != ch) out.Put(format[src++]);
                if (src < size && format[src] != '\0') ++src;
                break;
            case '\\':
                if (src < size && format[src] != '\0') out.Put(format[src++]);
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (src < size && format[src] == '0') {
                        ++minDigits;  // "E0" formats as "E-0"
                    } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < size && format[src] == '-' && format[src + 1] == '0') {
                    } else {
                        out.Put(ch);
                        break;
                    }
                    while (++src < size && format[src] == '0') ++minDigits;
                    if (minDigits > 10) minDigits = 10;
                    int exponent = number.count == 0 ? 0 : number.scale - decimalPos;
                    FormatExponent(out, exponent, ch, minDigits, positiveSign);
                    scientific = false;
                } else {
                    out.Put(ch);
                    if (src < size) {
                        if (format[src] == '+' || format[src] == '-') out.Put(format[src++]);
                        while (src < size && format[src] == '0') out.Put(format[src++]);
                    }
                }
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out.Put(kPerMille);
                    src += kPerMille.size() - 1;
                } else {
                    out.Put(ch);
                }
                break;
        }
    }

    if (number.negative && section == 0 && number.scale == 0 && out.Size() > start) out.Insert(start, '-');
}

void AppendFloating(TextBuffer& out, double value, float single, bool isSingle, std::string_view format) {
    if (std::isnan(value)) {
        out.Put("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.Put(value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    int precision;
    char fmt = ParseFormatSpecifier(format, precision);
    if (fmt == '\0') precision = isSingle ? kSingleCustomDigits : kDoubleCustomDigits;

    NumberBuffer number;
    number.floating = true;
    number.negative = std::signbit(value);
    number.magnitude = std::fabs(value);
    const int maxDigits = precision;
    bool significantDigits = true;
    switch (fmt) {
        case '\0':
            break;
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (precision == -1) precision = kDefaultDecimalDigits;
            significantDigits = false;
            break;
        case 'E':
        case 'e':
            if (precision == -1) precision = kDefaultExponentialDigits;
            ++precision;
            break;
        case 'G':
        case 'g':
            if (precision == 0) precision = -1;
            break;
        case 'P':
        case 'p':
            if (precision == -1) precision = kDefaultDecimalDigits;
            precision += 2;
            significantDigits = false;
            break;
        case 'R':
        case 'r':
            precision = -1;
            break;
        default:
            ThrowBadSpecifier();
    }

    if (value != 0.0) {
        DigitMode mode = !significantDigits ? DigitMode::Fractional
                         : precision == -1  ? DigitMode::Shortest
                                            : DigitMode::Significant;
        LoadFloating(number, value, single, isSingle, mode, precision);
    }

    if (fmt != '\0') {
        int digits = maxDigits;
        if (precision == -1) digits = std::max(number.count, isSingle ? kSingleRoundTripDigits : kDoubleRoundTripDigits);
        NumberToString(out, number, fmt, digits);
    } else {
        NumberToStringFormat(out, number, format, precision);
    }
}

void AppendInteger(TextBuffer& out, std::uint64_t magnitude, bool negative, std::uint64_t bits, std::string_view format) {
    int digits;
    char fmt = ParseFormatSpecifier(format, digits);
    char upper = static_cast<char>(fmt & ~0x20);
    if (fmt != '\0' && (upper == 'G' ? digits < 1 : upper == 'D')) {
        if (negative) out.Put('-');
        out.PutDigits(magnitude, digits);
        return;
    }
    if (fmt != '\0' && upper == 'X') {
        AppendHex(out, bits, fmt == 'X', digits);
        return;
    }
    NumberBuffer number;
    number.negative = negative;
    LoadUnsigned(number, magnitude);
    if (fmt != '\0')
        NumberToString(out, number, fmt, digits);
    else
        NumberToStringFormat(out, number, format, std::numeric_limits<int>::max());
}

}  // namespace

void NumberFormatter::AppendInt64(std::string& out, std::int64_t value, std::string_view format, int integerBytes) {
    auto bits = static_cast<std::uint64_t>(value);
    std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    if (integerBytes > 0 && integerBytes < 8) bits &= (std::uint64_t{1} << (8 * integerBytes)) - 1;
    TextBuffer buffer(out);
    AppendInteger(buffer, magnitude, value < 0, bits, format);
}

void NumberFormatter::AppendUInt64(std::string& out, std::uint64_t value, std::string_view format) {
    TextBuffer buffer(out);
    AppendInteger(buffer, value, false, value, format);
}

void NumberFormatter::AppendDouble(std::string& out, double value, std::string_view format) {
    TextBuffer buffer(out);
    AppendFloating(buffer, value, 0.0f, false, format);
}

void NumberFormatter::AppendSingle(std::string& out, float value, std::string_view format) {
    TextBuffer buffer(out);
    AppendFloating(buffer, static_cast<double>(value), value, true, format);
}

}  // namespace Halvoran::Text
