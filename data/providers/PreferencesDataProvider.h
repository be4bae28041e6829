#pragma once

#include <string>
#include <vector>

#include "data/providers/KeysStoringDictionaryDataProvider.h"

namespace Halvoran::Data {

// The provider over the device's preference store. Every persist flushes the whole store, and
// reports whether the flush reached storage.
class PreferencesDataProvider : public KeysStoringDictionaryDataProvider {
public:
    PreferencesDataProvider() = default;

    bool IsAvailable() const override { return true; }
    void CanSave(Callback callback) override;

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool HasStoredString(const std::string& key) override;

protected:
    void PersistAll(Callback callback) override;
    void PersistSelectedKeys(const std::vector<std::string>& storageKeys, Callback callback) override;
    void PersistKey(const std::string& storageKey, Callback callback) override;
};

}  // namespace Halvoran::Data
