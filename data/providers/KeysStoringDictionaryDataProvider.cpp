/*
 * Each save runs the same sequence: check the formatter, check that the keys can be listed, take
 * removed keys out of the cached set, write the entries, write the key list, then persist. The two
 * profile-key overrides update the set along with storage, so writes and deletes that pass through
 * them keep the list in step. Questions about a given profile and its deletion go to the stored
 * list instead of the cached set.
 */
#include "data/providers/KeysStoringDictionaryDataProvider.h"

#include "framework/logging/Log.h"

namespace Halvoran::Data {

// The cache only binds the reference here. A call back into the provider at this point would reach
// virtual methods whose concrete class is not constructed yet.
KeysStoringDictionaryDataProvider::KeysStoringDictionaryDataProvider() : providerKeysCache_(*this) {}

bool KeysStoringDictionaryDataProvider::CanStoreKeys(std::string_view operation,
                                                     const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        // The first bad key ends the check. A key "a;b" would come back from the joined list as
        // the two keys "a" and "b".
        if (!ProviderKeysCache::CanStoreKey(key)) {
            Log::ErrorFormat("{0}: the key '{1}' cannot be stored: stored keys must be non-empty and without '{2}'. "
                             "Nothing is saved.",
                             operation, key, ProviderKeysCache::MetaSeparator);
            return false;
        }
    }
    return true;
}

void KeysStoringDictionaryDataProvider::SaveAll(Callback callback) {
    if (!EnsureFormatter("SaveAll", callback)) return;
    std::vector<std::string> keys;
    for (const auto& entry : Formatter()->GetAllData()) keys.push_back(entry.first);
    if (!CanStoreKeys("SaveAll", keys)) return Report(callback, false);
    // This has to run before SetAllData, which empties the removal list that the cache reads here.
    providerKeysCache_.RemoveUnusedKeys();
    SetAllData();
    // The list follows the entries because writing an entry through SetProfileString can add its
    // key to the set.
    providerKeysCache_.SetKeys();
    PersistAll(std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys, Callback callback) {
    if (!EnsureFormatter("SaveProperties", callback)) return;
    if (!CanStoreKeys("SaveProperties", keys)) return Report(callback, false);
    providerKeysCache_.RemoveUnusedKeys();
    SetSelectedData(keys);
    providerKeysCache_.SetKeys();
    PersistSelectedKeys(ProfileStrings(keys), std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperty(const std::string& key, Callback callback) {
    if (!EnsureFormatter("SaveProperty", callback)) return;
    if (!CanStoreKeys("SaveProperty", {key})) return Report(callback, false);
    providerKeysCache_.RemoveUnusedKeys();
    // A key the formatter does not hold is still listed and stored, with the empty text.
    SetProfileString(key, FormatterData(key));
    providerKeysCache_.SetKeys();
    PersistKey(CreateProfileString(key), std::move(callback));
}

void KeysStoringDictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    providerKeysCache_.AddNewKey(key);
    // The set holds the plain key while storage uses the prefixed one: with profile "p1", "gold"
    // is listed as "gold" and stored under "p1#gold".
    SetString(CreateProfileString(key), value);
}

void KeysStoringDictionaryDataProvider::DeleteProfileKey(const std::string& key) {
    providerKeysCache_.RemoveExistingKey(key);
    DeleteKey(CreateProfileString(key));
}

std::vector<std::string> KeysStoringDictionaryDataProvider::GetAllDataKeys() { return providerKeysCache_.Keys(); }

void KeysStoringDictionaryDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                       ProfileEmptyCallback callback) {
    const bool isEmpty = !providerKeysCache_.ProfileMetadataKeyExists(profileIdentifier);
    if (callback) callback(true, isEmpty);
}

void KeysStoringDictionaryDataProvider::DeleteProfileData(const std::string& profileIdentifier, Callback callback) {
    providerKeysCache_.DeleteProfileKeys(profileIdentifier);
    Report(callback, true);
}

bool KeysStoringDictionaryDataProvider::IsKeyListStored() {
    // GetString gives the empty text for an absent entry too, so only an existence check can
    // recognise a stored empty list.
    return HasStoredString(providerKeysCache_.GetProfileMetadataKey());
}

void KeysStoringDictionaryDataProvider::StoreEmptyKeyList(Callback callback) {
    if (!providerKeysCache_.Keys().empty() || IsKeyListStored()) return Report(callback, true);
    const std::string metadataKey = providerKeysCache_.GetProfileMetadataKey();
    // Written directly, because SetKeys deletes the list of an empty set and would never store an
    // empty one.
    SetString(metadataKey, std::string());
    PersistKey(metadataKey, std::move(callback));
}

}  // namespace Halvoran::Data
