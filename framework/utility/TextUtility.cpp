/*
 * Turns UTF-8 label text into ICU strings for casing and into plain UTF-16 units for right-to-left
 * checks. Casing enters through ToCase or one of the routines it hands over to, takes its locale
 * from LocaleOf and converts the result back to UTF-8. The direction checks decode the text to
 * units, read one code point at a time and look it up by binary search in a sorted table. Nothing
 * is kept between calls, so each one converts its text afresh.
 */
#include "framework/utility/TextUtility.h"

#include <algorithm>
#include <string>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "base/text/Format.h"
#include "base/text/Utf8.h"

namespace Halvoran::Utility {

namespace {

// No culture gives ICU's default locale and an empty name its root locale; other names are parsed
// by ICU. A well-formed name that ICU has no data for still passes, because only an unparsable one
// is bogus. The view is copied into a string first since ICU expects a terminated C string.
icu::Locale LocaleOf(TextUtility::Culture culture) {
    if (!culture) return icu::Locale::getDefault();
    if (culture->empty()) return icu::Locale::getRoot();
    icu::Locale locale(std::string(*culture).c_str());
    if (locale.isBogus()) throw ArgumentException("'" + std::string(*culture) + "' is not a culture name.", "culture");
    return locale;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Steps by code point, so a surrogate pair is passed over as a whole. The end index is exclusive:
// for " ab " start becomes 1 and end becomes 3, which leaves two units. Text of nothing but white
// space ends with start equal to end and gives an empty string.
icu::UnicodeString Trim(const icu::UnicodeString& text) {
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start) {
        const int32_t previous = text.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(text.char32At(previous))) break;
        end = previous;
    }
    return icu::UnicodeString(text, start, end - start);
}

// Leading white space as it is, the first other character in upper case, the rest in lower case.
void AppendSentence(icu::UnicodeString& out, const icu::UnicodeString& piece, const icu::Locale& locale) {
    int32_t first = 0;
    while (first < piece.length() && u_isUWhiteSpace(piece.char32At(first))) first = piece.moveIndex32(first, 1);
    // A piece of white space alone adds nothing to the output, so "a. .b" split at "." becomes
    // "A..B".
    if (first == piece.length()) return;
    const int32_t rest = piece.moveIndex32(first, 1);
    out.append(piece, 0, first);
    // Upper-casing can change the length, as when "ß" becomes "SS", so the parts are cut from the
    // source by its own indexes and appended, not edited in place.
    out.append(icu::UnicodeString(piece, first, rest - first).toUpper(locale));
    out.append(icu::UnicodeString(piece, rest).toLower(locale));
}

// The text's UTF-16 units as the platform's strings hold them. UTF-8 cannot carry a lone
// surrogate, but text that came from UTF-16 through a lenient encoder can (three-byte forms of
// U+D800..U+DFFF); those are kept as the surrogate units they stand for, so that the check
// below sees what the platform would see. Other malformed sequences read as U+FFFD.
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Text::Utf8::CodePoint point = Text::Utf8::Decode(text, i, Text::Utf8::Surrogates::Keep);
        char32_t value = point.value;
        if (value >= 0x10000) {
            // Splits a supplementary code point into a surrogate pair. U+1F600 leaves 0xF600 after
            // the subtraction; its upper bits, 0x3D, give 0xD83D and its low ten bits, 0x200, give
            // 0xDE00.
            value -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(value));
        }
        i += point.length;
    }
    return units;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A decoded value and the number of UTF-16 units it took, 1 or 2, which a scan adds to its index
// to reach the next character.
struct CodePointAt {
    char32_t value;
    std::size_t units;
};

// The code point that starts at the unit, as the platform's conversion reads it: a lone
// surrogate is an argument error.
CodePointAt ReadCodePoint(const std::u16string& units, std::size_t at) {
    const char16_t unit = units[at];
    if (IsHighSurrogate(unit)) {
        // The bounds test comes first, so a high surrogate at the very end of the text is reported
        // as lone instead of reading past the last unit.
        if (at + 1 < units.size() && IsLowSurrogate(units[at + 1]))
            return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00), 2};
        throw ArgumentException(
            Text::FormatWith("Found a high surrogate char without a following low surrogate at index: {0}.", at), "s");
    }
    if (IsLowSurrogate(unit))
        throw ArgumentException(
            Text::FormatWith("Found a low surrogate char without a preceding high surrogate at index: {0}.", at), "s");
    return {unit, 1};
}

// Both ends are inclusive; a single code point has first equal to last.
struct Range {
    char32_t first;
    char32_t last;
};

// Code points of bidirectional class R or AL that labels have to lay out right to left. A fixed
// list rather than the Unicode database, so that the answer does not move with library updates;
// nothing past U+10B7F counts.
constexpr Range rightToLeftRanges[] = {
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05EA},
    {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x061B},
    {0x061E, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},
    {0x06FA, 0x070D},   {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},   {0x081A, 0x081A},
    {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},   {0x0840, 0x0858},   {0x085E, 0x085E},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},
    {0xFB3E, 0xFB3E},   {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838}, {0x1083C, 0x1083C},
    {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F},
    {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72},
    {0x10B78, 0x10B7F},
};

// Finds the first range that does not end before the code point, then checks that it also starts
// at or before it. This relies on the table being in ascending order without overlaps, so an added
// range must go in its sorted place. U+05D5 lands in 05D0..05EA and counts; U+05BF lands on 05C0,
// which starts after it, and does not.
bool IsRightToLeft(char32_t codePoint) {
    const auto* end = std::end(rightToLeftRanges);
    const auto* range = std::lower_bound(std::begin(rightToLeftRanges), end, codePoint,
                                         [](const Range& r, char32_t value) { return r.last < value; });
    return range != end && range->first <= codePoint;
}

// Lists UTF-16 units, not bytes, so the entries line up with the index given in a lone-surrogate
// message.
std::string HexDump(const std::u16string& units) {
    std::string dump;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0) dump += ' ';
        dump += Text::FormatWith("{0:X}", static_cast<std::uint32_t>(units[i]));
    }
    return dump;
}

}  // namespace

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format, Culture culture) {
    switch (format) {
        case TextCaseFormat::Raw:
            return std::string(item);
        case TextCaseFormat::UpperCase:
            return ToUtf8(FromUtf8(item).toUpper(LocaleOf(culture)));
        case TextCaseFormat::LowerCase:
            return ToUtf8(FromUtf8(item).toLower(LocaleOf(culture)));
        case TextCaseFormat::SentenceCase:
            return ToSentenceCase(item, ".", culture);
        case TextCaseFormat::TitleCase:
            return ToTitleCase(item, culture);
    }
    // The switch has no default, so a number cast to the enumeration without matching an
    // enumerator ends up here.
    throw ArgumentOutOfRangeException("format", "Unsupported TextCaseFormat");
}

// Copies the text piece by piece, putting each delimiter back after the piece it closed. With the
// default delimiter, " hello. WORLD. " is trimmed, "hello" becomes "Hello", " WORLD" becomes "
// World" with its leading space kept, and the result is "Hello. World.".
std::string TextUtility::ToSentenceCase(std::string_view item, std::string_view delimiter, Culture culture) {
    if (item.empty()) return std::string(item);
    const icu::UnicodeString text = Trim(FromUtf8(item));
    if (text.isEmpty()) return {};
    // The locale is resolved only once there is text to convert, so blank input returns empty even
    // when the culture name is invalid.
    const icu::Locale locale = LocaleOf(culture);
    icu::UnicodeString result;
    const icu::UnicodeString separator = FromUtf8(delimiter);
    if (separator.isEmpty()) {
        // Nothing to split at: the whole text is one sentence.
        AppendSentence(result, text, locale);
        return ToUtf8(result);
    }
    const bool endsWithDelimiter = text.endsWith(separator);
    int32_t start = 0;
    for (;;) {
        const int32_t at = text.indexOf(separator, start);
        if (at < 0) {
            // The last piece; it is empty, and left out, when the text ended with the delimiter.
            if (!endsWithDelimiter) AppendSentence(result, icu::UnicodeString(text, start), locale);
            break;
        }
        AppendSentence(result, icu::UnicodeString(text, start, at - start), locale);
        result.append(separator);
        start = at + separator.length();
    }
    return ToUtf8(result);
}

std::string TextUtility::ToTitleCase(std::string_view item, Culture culture) {
    icu::UnicodeString text = FromUtf8(item);
    text.toLower(LocaleOf(culture));
    // The word rule is always the current culture's, whatever culture lowered the text.
    text.toTitle(nullptr, icu::Locale::getDefault());
    return ToUtf8(text);
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                                 TextCaseFormat caseFormat, Culture cultureInfo) {
    (void)rightToLeft;
    return ToCase(text, caseFormat, cultureInfo);
}

bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
    if (text.empty()) return false;
    const std::u16string units = Utf16Units(text);
    try {
        for (std::size_t i = 0; i < units.size();) {
            const CodePointAt codePoint = ReadCodePoint(units, i);
            // The scan stops at the first hit, so a lone surrogate that follows a right-to-left
            // character is not reported.
            if (IsRightToLeft(codePoint.value)) return true;
            i += codePoint.units;
        }
    } catch (const Exception& error) {
        // The dump is included because a lone surrogate cannot be read from the printed text. The
        // caught error goes along both as message text and as the inner exception. When the policy
        // returns instead of throwing, control leaves the catch block and reaches the false below.
        Exceptions::Throw(Exception("Exception in Right-To-Left text validation.\nOriginal string:\n" +
                                        std::string(text) + "\nHex string dump:\n" + HexDump(units) +
                                        "\nInner exception:\n" + error.Message(),
                                    std::current_exception()));
    }
    return false;
}

bool TextUtility::IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText) {
    // Empty text answers false for every position; the range check applies only to text that has
    // units.
    if (text.empty()) return false;
    const std::u16string units = Utf16Units(text);
    if (positionInText >= units.size())
        throw ArgumentOutOfRangeException("positionInText", "Index was out of range. Must be non-negative and less "
                                                            "than the size of the text.");
    // A position on the second half of a surrogate pair counts as a lone low surrogate and throws,
    // since the unit before it is not looked at.
    return IsRightToLeft(ReadCodePoint(units, positionInText).value);
}

}  // namespace Halvoran::Utility
