/*
 * Implements the bookkeeping between the held entries and the removal list. Writes take their keys
 * off the list, while dropped entries go through MarkForRemoval, which keeps the list free of
 * duplicates.
 */
#include "data/formatters/DictionaryProviderFormatter.h"

#include <algorithm>
#include <vector>

namespace Halvoran::Data {

void DictionaryProviderFormatter::SetAllData(DataMap data) {
    // Held a and b, new data b and c: a is marked here, and c loses an older mark below. Both
    // steps must precede the move, which empties data.
    for (const auto& [key, text] : cache_) {
        if (!data.ContainsKey(key)) MarkForRemoval(key);
    }
    std::erase_if(keysToRemove_, [&data](const std::string& key) { return data.ContainsKey(key); });
    cache_ = std::move(data);
}

void DictionaryProviderFormatter::SetSelectedData(const DataMap& data) {
    std::erase_if(keysToRemove_, [&data](const std::string& key) { return data.ContainsKey(key); });
    for (const auto& [key, text] : data) cache_.Set(key, text);
}

void DictionaryProviderFormatter::SetData(const std::string& key, std::string value) {
    std::erase(keysToRemove_, key);
    cache_.Set(key, std::move(value));
}

std::optional<std::string> DictionaryProviderFormatter::GetData(const std::string& key) const {
    if (const std::string* text = cache_.Find(key)) return *text;
    return std::nullopt;
}

bool DictionaryProviderFormatter::RemoveEntry(const std::string& key) {
    // A key that is not held leaves the removal list as it was.
    if (!cache_.Remove(key)) return false;
    MarkForRemoval(key);
    return true;
}

void DictionaryProviderFormatter::MarkForRemoval(const std::string& key) {
    // A key dropped, written again and dropped again before a full save is deleted once.
    if (std::find(keysToRemove_.begin(), keysToRemove_.end(), key) == keysToRemove_.end()) {
        keysToRemove_.push_back(key);
    }
}

}  // namespace Halvoran::Data
