/*
 * Keeps an ordered key set in memory and mirrors it to one stored text entry per profile. The
 * first use loads the set; adding and removing keys marks it dirty, and SetKeys writes it back and
 * clears the mark. Methods that take a profile identifier bypass the set and read that profile's
 * stored list. All storage access goes through the provider, whose current identifiers decide
 * which list is addressed.
 */
#include "data/providers/ProviderKeysCache.h"

#include "data/providers/DictionaryDataProvider.h"
#include "base/text/Format.h"

namespace Halvoran::Data {

ProviderKeysCache::ProviderKeysCache(IProviderKeysCacheDataProvider& dictionaryDataProvider)
    : dictionaryDataProvider_(dictionaryDataProvider) {}

bool ProviderKeysCache::CanStoreKey(std::string_view key) {
    // A lone empty key would be written as an empty list, which reads back as no keys.
    return !key.empty() && key.find(MetaSeparator) == std::string_view::npos;
}

// With data identifier "save" and profile "p1" this gives "p1#dict_formatter_meta_save"; with no
// profile the prefix is left out.
std::string ProviderKeysCache::MetadataKeyFor(std::string_view profileIdentifier) const {
    return DictionaryDataProvider::CreateProfileString(
        Text::FormatWith(MetadataKeyFormat, dictionaryDataProvider_.DataIdentifier()), profileIdentifier);
}

std::string ProviderKeysCache::GetProfileMetadataKey() const {
    return MetadataKeyFor(dictionaryDataProvider_.ProfileIdentifier());
}

std::vector<std::string> ProviderKeysCache::SplitKeys(std::string_view joined) {
    std::vector<std::string> keys;
    // Without this check the loop would turn the empty text into one empty key instead of no keys.
    if (joined.empty()) return keys;
    // Empty pieces are kept: they are keys as much as any other.
    for (std::size_t start = 0;;) {
        const auto end = joined.find(MetaSeparator, start);
        // Each piece is copied, so the result does not depend on the joined text staying alive.
        // For "a;;b" the separators at 1 and 2 give "a", "" and "b".
        keys.emplace_back(joined.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + MetaSeparator.size();
    }
    return keys;
}

void ProviderKeysCache::LoadKeys() {
    OrderedMap<std::string, bool> loaded;
    for (std::string& key : SplitKeys(dictionaryDataProvider_.GetString(GetProfileMetadataKey()))) {
        // A key repeated in the stored list is kept once, at its first position.
        loaded.TryAdd(std::move(key), true);
    }
    // The loaded set replaces the old one whole, so a direct call drops changes that SetKeys has
    // not written yet.
    keys_ = std::move(loaded);
    isKeysDirty_ = false;
}

OrderedMap<std::string, bool>& ProviderKeysCache::LoadedKeys() {
    if (!keys_) LoadKeys();
    return *keys_;
}

std::vector<std::string> ProviderKeysCache::Keys() {
    std::vector<std::string> keys;
    const auto& loaded = LoadedKeys();
    keys.reserve(loaded.Count());
    for (const auto& entry : loaded) keys.push_back(entry.first);
    return keys;
}

bool ProviderKeysCache::Contains(std::string_view key) { return LoadedKeys().ContainsKey(key); }

void ProviderKeysCache::AddNewKey(const std::string& key) {
    // Adding a key that is already listed leaves the mark alone, so saving only known keys does
    // not rewrite the list.
    if (LoadedKeys().TryAdd(key, true)) isKeysDirty_ = true;
}

void ProviderKeysCache::RemoveExistingKey(const std::string& key) {
    auto& keys = LoadedKeys();
    if (keys.Remove(key)) isKeysDirty_ = true;
    if (keys.Empty()) dictionaryDataProvider_.DeleteKey(GetProfileMetadataKey());
}

void ProviderKeysCache::RemoveUnusedKeys() {
    const auto& formatter = dictionaryDataProvider_.Formatter();
    if (!formatter || formatter->KeysToRemove().empty()) return;
    auto& keys = LoadedKeys();
    for (const std::string& key : formatter->KeysToRemove()) keys.Remove(key);
    // Marked even when none of the keys was in the set; the next SetKeys then writes the list once
    // more with the same content.
    isKeysDirty_ = true;
}

void ProviderKeysCache::SetKeys() {
    if (!isKeysDirty_) return;
    const auto& keys = LoadedKeys();
    if (keys.Empty()) {
        // An empty set is represented by the absence of the list, which ProfileMetadataKeyExists
        // reads the same way as an empty text.
        dictionaryDataProvider_.DeleteKey(GetProfileMetadataKey());
    } else {
        std::string joined;
        for (std::size_t i = 0; i < keys.Count(); ++i) {
            // The separator goes only between keys, so "a" and "b" become "a;b"; a trailing one
            // would read back as an extra empty key.
            if (i > 0) joined += MetaSeparator;
            joined += keys.KeyAt(i);
        }
        dictionaryDataProvider_.SetString(GetProfileMetadataKey(), joined);
    }
    isKeysDirty_ = false;
}

bool ProviderKeysCache::ProfileMetadataKeyExists(std::string_view profileIdentifier) {
    return !dictionaryDataProvider_.GetString(MetadataKeyFor(profileIdentifier)).empty();
}

void ProviderKeysCache::DeleteProfileKeys(std::string_view profileIdentifier) {
    const std::string metadataKey = MetadataKeyFor(profileIdentifier);
    for (const std::string& key : SplitKeys(dictionaryDataProvider_.GetString(metadataKey))) {
        dictionaryDataProvider_.DeleteKey(DictionaryDataProvider::CreateProfileString(key, profileIdentifier));
    }
    // The list goes last because it is what names the entries to delete.
    dictionaryDataProvider_.DeleteKey(metadataKey);
}

}  // namespace Halvoran::Data
