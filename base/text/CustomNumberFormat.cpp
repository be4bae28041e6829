#include "base/text/CustomNumberFormat.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Halvoran::Text::Internal {
namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";
// A first '0' placeholder not seen yet.
constexpr int kNoZeroPlaceholder = 0x7FFFFFFF;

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

// What one section of a pattern asks for, read before a digit is written. Positions count
// placeholders from the section's start.
struct PatternSection {
    std::size_t start = 0;
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = kNoZeroPlaceholder;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    // Powers of ten the value is scaled by: "%", per mille, and separators before the point.
    int scaleAdjust = 0;
};

PatternSection ScanSection(std::string_view format, std::size_t start) {
    PatternSection pattern;
    pattern.start = start;
    const std::size_t size = format.size();
    std::size_t src = start;
    char ch;
    while (src < size && (ch = format[src++]) != '\0' && ch != ';') {
        switch (ch) {
            case '#':
                ++pattern.digitCount;
                break;
            case '0':
                if (pattern.firstDigit == kNoZeroPlaceholder) pattern.firstDigit = pattern.digitCount;
                ++pattern.digitCount;
                pattern.lastDigit = pattern.digitCount;
                break;
            case '.':
                if (pattern.decimalPos < 0) pattern.decimalPos = pattern.digitCount;
                break;
            case ',':
                if (pattern.digitCount > 0 && pattern.decimalPos < 0) {
                    if (pattern.thousandPos >= 0) {
                        if (pattern.thousandPos == pattern.digitCount) {
                            ++pattern.thousandCount;
                            break;
                        }
                        pattern.thousandSeps = true;
                    }
                    pattern.thousandPos = pattern.digitCount;
                    pattern.thousandCount = 1;
                }
                break;
            case '%':
                pattern.scaleAdjust += 2;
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
                    pattern.scientific = true;
                }
                break;
            default:
                if (IsPerMille(format, src - 1)) {
                    pattern.scaleAdjust += 3;
                    src += kPerMille.size() - 1;
                }
                break;
        }
    }

    if (pattern.decimalPos < 0) pattern.decimalPos = pattern.digitCount;
    if (pattern.thousandPos >= 0) {
        // Separators right before the point divide by a thousand each instead of grouping.
        if (pattern.thousandPos == pattern.decimalPos)
            pattern.scaleAdjust -= pattern.thousandCount * 3;
        else
            pattern.thousandSeps = true;
    }
    return pattern;
}

// Picks the section for the number's sign, scales the number and rounds it to the digits the
// section shows. A number that rounds to zero is shown by the zero section, when the pattern has
// one of its own.
PatternSection RoundToSection(NumberBuffer& number, std::string_view format, int significantDigits) {
    std::size_t start = FindSection(format, number.count == 0 ? 2 : number.negative ? 1 : 0);
    while (true) {
        const PatternSection pattern = ScanSection(format, start);
        if (number.count == 0) {
            if (!number.floating) number.negative = false;
            number.scale = 0;
            return pattern;
        }
        number.scale += pattern.scaleAdjust;
        const int pos =
            pattern.scientific ? pattern.digitCount : number.scale + pattern.digitCount - pattern.decimalPos;
        // A lone 5 just past the cut may be the rounding of 4999... or of 5000...1.
        if (!number.exact && pos >= 0 && pos == number.count - 1 &&
            number.digits[static_cast<std::size_t>(pos)] == '5') {
            LoadExact(number, number.magnitude);
            number.scale += pattern.scaleAdjust;
        }
        RoundNumber(number, std::min(pos, significantDigits));
        if (number.count != 0) return pattern;
        const std::size_t zeroSection = FindSection(format, 2);
        if (zeroSection == start) return pattern;
        start = zeroSection;
    }
}

// The exponent of a scientific section at src (just past its 'E' or 'e'); the first one of the
// section takes the number's exponent, any later one, or one without digits, is literal text.
// Returns where the section goes on.
std::size_t WriteExponent(TextBuffer& out, const NumberBuffer& number, std::string_view format, std::size_t src,
                          char ch, PatternSection& pattern) {
    const std::size_t size = format.size();
    if (!pattern.scientific) {
        out.Put(ch);
        if (src < size) {
            if (format[src] == '+' || format[src] == '-') out.Put(format[src++]);
            while (src < size && format[src] == '0') out.Put(format[src++]);
        }
        return src;
    }
    bool positiveSign = false;
    int minDigits = 0;
    if (src < size && format[src] == '0') {
        ++minDigits;  // "E0" formats as "E-0"
    } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
        positiveSign = true;
    } else if (src + 1 < size && format[src] == '-' && format[src + 1] == '0') {
    } else {
        out.Put(ch);
        return src;
    }
    while (++src < size && format[src] == '0') ++minDigits;
    if (minDigits > 10) minDigits = 10;
    const int exponent = number.count == 0 ? 0 : number.scale - pattern.decimalPos;
    FormatExponent(out, exponent, ch, minDigits, positiveSign);
    pattern.scientific = false;
    return src;
}

// Writes the section's text for the rounded number, the sign aside.
void WriteSection(TextBuffer& out, const NumberBuffer& number, std::string_view format, PatternSection pattern) {
    const int decimalPos = pattern.decimalPos;
    const int firstDigit = pattern.firstDigit < decimalPos ? decimalPos - pattern.firstDigit : 0;
    const int lastDigit = pattern.lastDigit > decimalPos ? decimalPos - pattern.lastDigit : 0;
    int digPos;
    int adjust;
    if (pattern.scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    // Positions (counted from the decimal point) after which a group separator goes, nearest last.
    std::vector<int> separatorPositions;
    if (pattern.thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupEnd = kGroupSize; numDigits > groupEnd; groupEnd += kGroupSize)
            separatorPositions.push_back(groupEnd);
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;
    auto appendSeparatorIfDue = [&]() {
        if (pattern.thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<std::size_t>(separatorIndex)] + 1) {
            out.Put(',');
            --separatorIndex;
        }
    };

    const std::size_t size = format.size();
    std::size_t src = pattern.start;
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
                if (lastDigit < 0 || (decimalPos < pattern.digitCount && number.At(cur) != '\0')) {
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
            case 'e':
                src = WriteExponent(out, number, format, src, ch, pattern);
                break;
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
}

}  // namespace

void AppendCustomFormat(TextBuffer& out, NumberBuffer& number, std::string_view format, int significantDigits) {
    const std::size_t start = out.Size();
    const PatternSection pattern = RoundToSection(number, format, significantDigits);
    // Only the first section writes a sign of its own; the others carry theirs as literals. A
    // number of scale zero gets it in front of what the section wrote, when it wrote anything.
    const bool writesSign = number.negative && pattern.start == 0;
    if (writesSign && number.scale != 0) out.Put('-');
    WriteSection(out, number, format, pattern);
    if (writesSign && number.scale == 0 && out.Size() > start) out.Insert(start, '-');
}

}  // namespace Halvoran::Text::Internal
