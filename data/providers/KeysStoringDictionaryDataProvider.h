#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/providers/DictionaryDataProvider.h"
#include "data/providers/IProviderKeysCacheDataProvider.h"
#include "data/providers/ProviderKeysCache.h"

namespace Halvoran::Data {

// A provider over storage that cannot list its keys: it keeps the key list of each profile
// beside the entries (ProviderKeysCache). A key holding ";" cannot be listed, so a save that
// would write one is refused (logged, callback(false)) before anything is written.
class KeysStoringDictionaryDataProvider : public DictionaryDataProvider, public IProviderKeysCacheDataProvider {
public:
    const std::string& DataIdentifier() const override { return DictionaryDataProvider::DataIdentifier(); }
    void SetDataIdentifier(std::string dataIdentifier) override {
        DictionaryDataProvider::SetDataIdentifier(std::move(dataIdentifier));
    }
    const std::string& ProfileIdentifier() const override { return DictionaryDataProvider::ProfileIdentifier(); }
    void SetProfileIdentifier(std::string profileIdentifier) override {
        DictionaryDataProvider::SetProfileIdentifier(std::move(profileIdentifier));
    }
    const std::shared_ptr<IDictionaryProviderFormatter>& Formatter() const override {
        return DictionaryDataProvider::Formatter();
    }
    void SetFormatter(std::shared_ptr<IDictionaryProviderFormatter> formatter) override {
        DictionaryDataProvider::SetFormatter(std::move(formatter));
    }

    // Storage access stays with the concrete provider; one declaration serves both bases.
    std::string GetString(const std::string& key) override = 0;
    void SetString(const std::string& key, const std::string& value) override = 0;
    void DeleteKey(const std::string& key) override = 0;
    // Whether the full storage key holds an entry (an empty text included).
    virtual bool HasStoredString(const std::string& key) = 0;

    void SaveAll(Callback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, Callback callback) override;
    void SaveProperty(const std::string& key, Callback callback) override;
    // (true, whether that profile's key list is absent or empty).
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) override;
    // Deletes the profile's listed entries and its list; the change becomes durable with the
    // next persist. Always reports true.
    void DeleteProfileData(const std::string& profileIdentifier, Callback callback) override;
    // Whether the current profile's key list is in storage, empty or not.
    bool IsKeyListStored();
    // Writes the current profile's key list empty when the set is empty and nothing is stored,
    // so that a cleared container still counts as stored; the empty list reads as no keys.
    void StoreEmptyKeyList(Callback callback);

protected:
    KeysStoringDictionaryDataProvider();

    void SetProfileString(const std::string& key, const std::string& value) override;
    void DeleteProfileKey(const std::string& key) override;
    // A copy of the key set: callers change the set while they walk the keys.
    std::vector<std::string> GetAllDataKeys() override;

    ProviderKeysCache& KeysCache() { return providerKeysCache_; }

private:
    // False (after logging) when one of the keys cannot be listed.
    bool CanStoreKeys(std::string_view operation, const std::vector<std::string>& keys) const;

    ProviderKeysCache providerKeysCache_;
};

}  // namespace Halvoran::Data
