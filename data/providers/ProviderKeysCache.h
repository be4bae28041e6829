#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/providers/IProviderKeysCacheDataProvider.h"
#include "base/OrderedMap.h"

namespace Halvoran::Data {

// The list of property keys that a provider keeps for storage that cannot enumerate its own
// keys: stored per profile under "dict_formatter_meta_<dataIdentifier>" (with the profile
// prefix), the keys joined with ";". Loaded lazily on first use, never reloaded, and written
// only when it changed.
class ProviderKeysCache {
public:
    static constexpr std::string_view MetadataKeyFormat = "dict_formatter_meta_{0}";
    static constexpr std::string_view MetaSeparator = ";";

    // The provider must outlive the cache (it owns it).
    explicit ProviderKeysCache(IProviderKeysCacheDataProvider& dictionaryDataProvider);

    // The keys in the set's order, loading the set first when needed.
    std::vector<std::string> Keys();
    bool Contains(std::string_view key);

    void LoadKeys();
    void AddNewKey(const std::string& key);
    // Deleting the last key deletes the stored list at once.
    void RemoveExistingKey(const std::string& key);
    // Takes the formatter's removal list out of the set (the list itself is left as it is).
    void RemoveUnusedKeys();
    // Writes the set when it changed since it was loaded or last written.
    void SetKeys();
    bool ProfileMetadataKeyExists(std::string_view profileIdentifier);
    // Deletes every listed entry of that profile and its list, read from storage: the loaded set
    // of the current profile is not touched.
    void DeleteProfileKeys(std::string_view profileIdentifier);
    std::string GetProfileMetadataKey() const;

    // False for a key that the joined list could not give back as it is (empty, or holding ";").
    static bool CanStoreKey(std::string_view key);

private:
    std::string MetadataKeyFor(std::string_view profileIdentifier) const;
    static std::vector<std::string> SplitKeys(std::string_view joined);
    OrderedMap<std::string, bool>& LoadedKeys();

    IProviderKeysCacheDataProvider& dictionaryDataProvider_;
    bool isKeysDirty_ = false;
    std::optional<OrderedMap<std::string, bool>> keys_;
};

}  // namespace Halvoran::Data
