/*
 * Sorts texts by comparing them with the shared constants and maps ball type numbers to locale
 * keys, keeping no state and answering unknown input with a fallback.
 */
#include "ui/utils/DefinedStrings.h"

#include <algorithm>
#include <array>

#include "ui/utils/DefinedLocaleKeys.h"

namespace Halvoran::UI::Utils {

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& values) {
    // Compares the characters, not the pointers, so a view into a longer string can match too.
    return std::find(values.begin(), values.end(), text) != values.end();
}

}  // namespace

bool DefinedStrings::IsTextRarity(std::string_view text) {
    return IsOneOf(text, std::array{common, epic, rare, legendary});
}

bool DefinedStrings::IsTextSet(std::string_view text) { return text == setName; }

bool DefinedStrings::IsTextItemType(std::string_view text) {
    return IsOneOf(text, std::array{heavyBallName, accurateBallName, fastBallName, gloveName, hatName, shoesName});
}

int DefinedStrings::GetRandomSetFromRarity(std::string_view rarity) {
    // "common" has no branch of its own: it reaches the final 0 together with unknown text, so
    // callers cannot tell the two apart by the result.
    if (rarity == rare) return 1;
    if (rarity == epic) return 2;
    if (rarity == legendary) return 3;
    return 0;
}

std::string_view DefinedLocaleKeys::GetBallTypeLocaleByType(int type) {
    switch (type) {
        case 0: return HEAVY_TYPE;
        case 1: return ACCURACY_TYPE;
        case 2: return FAST_TYPE;
        // Type 3 or -1 ends here.
        default: return ballLabel;
    }
}

std::string_view DefinedLocaleKeys::GetBallNameLocaleByType(int type) {
    switch (type) {
        case 0: return HEAVY_BALL;
        case 1: return ACCURACY_BALL;
        case 2: return FAST_BALL;
        default: return ballLabel;
    }
}

}  // namespace Halvoran::UI::Utils
