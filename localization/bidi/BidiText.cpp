/*
 * Turns text from logical into display order, one line at a time. LogicalToVisual converts UTF-8
 * to UTF-16, cuts it at line breaks and hands each piece to VisualLine, which composes it if
 * character data is loaded, shapes Arabic letters and then reorders by the bidirectional
 * algorithm. Composition must come before shaping, and shaping before reordering, since shaping is
 * told that its input is in logical order. LoadCharacterData fills the two maps that composition
 * reads; the conversions themselves change no state.
 */
#include "localization/bidi/BidiText.h"

#include <algorithm>
#include <memory>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

#include "framework/utility/TextUtility.h"

#include "base/ExceptionTypes.h"
#include "base/text/Utf8.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

namespace Halvoran::Localization {

namespace {

// A code point is at most 0x10FFFF and fits in 21 bits, so two of them never overlap in the key.
// The order counts: (U+0041, U+0301) gives 0x8200301, and the swapped pair gives another key.
std::uint64_t PairKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 21) | static_cast<std::uint64_t>(second);
}

// "0041 0301" -> {U+0041, U+0301}; empty on anything that is not a list of code points.
std::u32string ParseCodePoints(std::string_view text) {
    std::u32string codePoints;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::uint32_t value = 0;
        std::size_t digits = 0;
        for (; at < text.size() && text[at] != ' '; ++at, ++digits) {
            const char c = text[at];
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            // Six digits are enough for 10FFFF and keep the value far from overflowing. The empty
            // result stands for a fault, which callers notice by checking the size.
            if (digit < 0 || digits >= 6) return {};
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // Surrogates are halves of a UTF-16 pair and not characters, so they are refused along
        // with values past the Unicode range.
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
        codePoints.push_back(static_cast<char32_t>(value));
    }
    return codePoints;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

std::u16string ToUtf16(std::string_view utf8) {
    const std::string wellFormed = Text::Utf8::ToWellFormed(utf8);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(wellFormed);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string ToUtf8(const std::u16string& utf16) {
    std::string out;
    icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())).toUTF8String(out);
    return out;
}

}  // namespace

bool BidiText::LoadCharacterData(std::string_view jsonText, std::string& error) {
    std::shared_ptr<PropertyTree> root;
    try {
        root = Serialization::Json::Json::GetPropertyTreeFromJson(jsonText);
    } catch (const Exception& exception) {
        error = exception.what();
        return false;
    }
    const auto decomTree = root ? root->GetPropertyTree("decomMapping") : nullptr;
    const auto composeTree = root ? root->GetPropertyTree("composeMapping") : nullptr;
    if (!decomTree || !composeTree) {
        error = "The character data needs the objects \"decomMapping\" and \"composeMapping\".";
        return false;
    }
    // An empty composition map would make HasCharacterData report false even after a successful
    // load, so empty objects count as a fault.
    if (decomTree->Properties().Count() == 0 || composeTree->Properties().Count() == 0) {
        error = "The character data holds no mappings.";
        return false;
    }

    std::unordered_map<char32_t, std::u32string> decomposition;
    for (const auto& [key, leaf] : decomTree->Properties()) {
        const std::u32string from = ParseCodePoints(key);
        const std::u32string to = leaf ? ParseCodePoints(leaf->Value()) : std::u32string();
        // A canonical decomposition has one or two code points; longer ones arise by applying the
        // mappings repeatedly. A missing leaf reads as an empty list and is refused here.
        if (from.size() != 1 || to.empty() || to.size() > 2) {
            error = "Malformed decomposition \"" + key + "\".";
            return false;
        }
        // If two spellings parse to the same code point, such as "41" and "0041", emplace keeps
        // the first one met.
        decomposition.emplace(from[0], to);
    }
    std::unordered_map<std::uint64_t, char32_t> composition;
    for (const auto& [key, leaf] : composeTree->Properties()) {
        const std::u32string from = ParseCodePoints(key);
        const std::u32string to = leaf ? ParseCodePoints(leaf->Value()) : std::u32string();
        if (from.size() != 2 || to.size() != 1) {
            error = "Malformed composition \"" + key + "\".";
            return false;
        }
        composition.emplace(PairKey(from[0], from[1]), to[0]);
    }
    // The members are replaced only after the last check has passed, which is how a failed load
    // leaves the earlier data intact.
    decomposition_ = std::move(decomposition);
    composition_ = std::move(composition);
    return true;
}

void BidiText::Decompose(char32_t codePoint, std::u32string& out) const {
    const auto found = decomposition_.find(codePoint);
    if (found == decomposition_.end()) {
        out.push_back(codePoint);
        return;
    }
    // Parts may decompose further: with the standard mappings U+1EA4 gives U+00C2 U+0301, and
    // U+00C2 in turn gives U+0041 U+0302, so the output is U+0041 U+0302 U+0301.
    for (char32_t part : found->second) Decompose(part, out);
}

// Canonical composition (decompose, order the marks, compose what is not blocked), driven by
// the loaded mappings; Hangul and anything the data does not name pass unchanged.
std::u16string BidiText::Composed(const std::u16string& text) const {
    const icu::UnicodeString source(text.data(), static_cast<int32_t>(text.size()));
    std::u32string decomposed;
    // moveIndex32 steps over whole code points, so a surrogate pair is read once and not as two
    // halves.
    for (int32_t at = 0; at < source.length(); at = source.moveIndex32(at, 1))
        Decompose(static_cast<char32_t>(source.char32At(at)), decomposed);

    const auto combiningClass = [](char32_t c) { return u_getCombiningClass(static_cast<UChar32>(c)); };
    for (std::size_t start = 0; start < decomposed.size();) {
        if (combiningClass(decomposed[start]) == 0) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < decomposed.size() && combiningClass(decomposed[end]) != 0) ++end;
        // Marks are sorted within one run and never across a base character. The sort has to be
        // stable because marks of equal class keep a meaningful order. U+0301 (class 230) before
        // U+0323 (class 220) is swapped.
        std::stable_sort(decomposed.begin() + static_cast<std::ptrdiff_t>(start),
                         decomposed.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        start = end;
    }

    std::u32string composed;
    std::size_t starter = std::u32string::npos;
    std::uint8_t lastClass = 0;
    for (char32_t c : decomposed) {
        const std::uint8_t cls = combiningClass(c);
        if (starter != std::u32string::npos) {
            const bool adjacent = composed.size() == starter + 1;
            // A character may join the starter if nothing stands between them, or if the last kept
            // mark has a lower, non-zero class. For U+0061 U+0316 U+0301, U+0316 (220) finds no
            // pair and is kept; U+0301 (230) is not blocked by it and joins, giving U+00E1 U+0316.
            if (adjacent || (lastClass != 0 && lastClass < cls)) {
                const auto pair = composition_.find(PairKey(composed[starter], c));
                if (pair != composition_.end()) {
                    composed[starter] = pair->second;
                    // The joined mark is not stored and lastClass stays as it was, so it cannot
                    // block the marks that follow.
                    continue;
                }
            }
        }
        if (cls == 0) starter = composed.size();
        lastClass = cls;
        composed.push_back(c);
    }

    icu::UnicodeString result;
    for (char32_t c : composed) result.append(static_cast<UChar32>(c));
    return std::u16string(result.getBuffer(), static_cast<std::size_t>(result.length()));
}

std::u16string BidiText::VisualLine(const std::u16string& logical) const {
    if (logical.empty()) return {};
    const std::u16string line = HasCharacterData() ? Composed(logical) : logical;
    const auto length = static_cast<int32_t>(line.size());

    // Shaping may join lam and alef into one ligature, so the shaped line can be shorter.
    constexpr uint32_t shapeOptions = U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK |
                                      U_SHAPE_TEXT_DIRECTION_LOGICAL;
    std::u16string shaped(line.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t shapedLength = u_shapeArabic(line.data(), length, shaped.data(), static_cast<int32_t>(shaped.size()),
                                         shapeOptions, &status);
    if (U_FAILURE(status)) {
        // If shaping fails, the line goes on unshaped and is still reordered.
        shaped = line;
    } else {
        shaped.resize(static_cast<std::size_t>(shapedLength));
    }

    // ICU functions return at once when handed a failed status, so it is reset after a shaping
    // error.
    status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(static_cast<int32_t>(shaped.size()), 0, &status));
    if (U_FAILURE(status)) return shaped;
    // The bidi object refers to the text in shaped without copying it, so shaped must stay
    // unchanged until the reordered line is written. A line without a strong character is laid out
    // left to right.
    ubidi_setPara(bidi.get(), shaped.data(), static_cast<int32_t>(shaped.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_FAILURE(status)) return shaped;
    std::u16string visual(shaped.size() * 2 + 1, u'\0');
    const int32_t visualLength = ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                                                      UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status)) return shaped;
    visual.resize(static_cast<std::size_t>(visualLength));
    return visual;
}

std::string BidiText::LogicalToVisual(std::string_view utf8) const {
    const std::u16string text = ToUtf16(utf8);
    std::u16string visual;
    visual.reserve(text.size());
    std::size_t start = 0;
    // The bound is inclusive so that text ending in a break still gets its last, empty line. For
    // "a\r\nb" the first pass finds end 1 and next 3, copies both break characters, and the second
    // pass takes "b" and leaves.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        visual += VisualLine(text.substr(start, end - start));
        if (end == text.size()) break;
        std::size_t next = end + 1;
        if (text[end] == u'\r' && next < text.size() && text[next] == u'\n') ++next;
        visual.append(text, end, next - end);
        start = next;
    }
    return ToUtf8(visual);
}

std::string BidiText::ApplyBiDi(std::string_view utf8) const {
    // The empty check comes first because the class test looks at the character at index 0.
    if (utf8.empty() || !Utility::TextUtility::IsCharacterRAndAlCat(utf8, 0)) return LogicalToVisual(utf8);
    // The mark becomes part of the first line only; later lines still take their direction from
    // their own characters. It is not removed from the result.
    std::string marked = "\u200F";
    marked += utf8;
    return LogicalToVisual(marked);
}

}  // namespace Halvoran::Localization
