/*
 * Splits one text into numbered entries and joins them again. PushData hands the pieces to
 * SetAllData as a complete set, and PullData rebuilds the text from the number at the end of each
 * key.
 */
#include "data/formatters/StringContainerToDictionaryProviderFormatter.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "base/text/Format.h"
#include "base/text/Utf16.h"

namespace Halvoran::Data {

namespace {

// The piece number that ends a chunk key (the decimal digits after the last "_"); keys that
// do not end in a number sort last, in their stored order.
std::size_t PieceNumber(std::string_view key) {
    // Only the last underscore counts, so an identifier may contain some itself:
    // "chunk_my_save_12" gives 12.
    const auto underscore = key.rfind('_');
    const std::string_view digits = underscore == std::string_view::npos ? key : key.substr(underscore + 1);
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Trailing characters, no digits or a number too large for size_t all give the largest value.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return static_cast<std::size_t>(-1);
    return number;
}

}  // namespace

std::string StringContainerToDictionaryProviderFormatter::ChunkKey(std::string_view dataIdentifier, std::size_t index) {
    return Text::FormatWith(DataKeyFormat, dataIdentifier, index);
}

void StringContainerToDictionaryProviderFormatter::PushData(std::string_view data, const std::string& dataIdentifier) {
    DataMap pieces;
    std::size_t index = 0;
    // An empty text yields no pieces, so all entries held before are marked for removal.
    while (!data.empty()) {
        const std::size_t bytes = Text::Utf16PrefixBytes(data, MaxStringLength);
        pieces.Set(ChunkKey(dataIdentifier, index++), std::string(data.substr(0, bytes)));
        data.remove_prefix(bytes);
    }
    // Going from three pieces to two marks the key ending in "_2".
    SetAllData(std::move(pieces));
}

std::string StringContainerToDictionaryProviderFormatter::PullData() const {
    const DataMap& cache = GetAllData();
    std::vector<std::pair<std::size_t, const std::string*>> ordered;
    ordered.reserve(cache.Count());
    std::size_t total = 0;
    for (const auto& [key, text] : cache) {
        // Points into the cache to avoid copying the pieces; the cache must not change until they
        // are joined.
        ordered.emplace_back(PieceNumber(key), &text);
        total += text.size();
    }
    // Compares numbers, not key text, which would put piece 10 before piece 2.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string joined;
    joined.reserve(total);
    for (const auto& [number, text] : ordered) joined += *text;
    return joined;
}

}  // namespace Halvoran::Data
