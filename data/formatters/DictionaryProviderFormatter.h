#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/formatters/IFormatter.h"

namespace Halvoran::Data {

// The entries a provider reads from and writes to storage, and the keys to delete from storage
// at the next full save. A full save writes the entries first and deletes the marked keys after,
// so a key that is held again is never left marked: every write takes it off the list.
class DictionaryProviderFormatter : public virtual IDictionaryProviderFormatter {
public:
    const std::vector<std::string>& KeysToRemove() const override { return keysToRemove_; }
    void ClearKeysToRemove() override { keysToRemove_.clear(); }
    void SetAllData(DataMap data) override;
    void SetSelectedData(const DataMap& data) override;
    void SetData(const std::string& key, std::string value) override;
    const DataMap& GetAllData() const override { return cache_; }
    std::optional<std::string> GetData(const std::string& key) const override;

protected:
    // Drops the entry and marks it for removal; false when it was not held.
    bool RemoveEntry(const std::string& key);

private:
    void MarkForRemoval(const std::string& key);

    DataMap cache_;
    std::vector<std::string> keysToRemove_;
};

// The formatter of dictionary containers: one entry per property key.
class DictionaryContainerFormatter : public DictionaryProviderFormatter, public IDictionaryContainerFormatter {
public:
    void PushAllData(DataMap data) override { SetAllData(std::move(data)); }
    void PushSelectedData(const DataMap& data) override { SetSelectedData(data); }
    void PushData(const std::string& key, std::string value) override { SetData(key, std::move(value)); }
    const DataMap& PullAllData() const override { return GetAllData(); }
    std::optional<std::string> PullData(const std::string& key) const override { return GetData(key); }
    void DeleteKey(const std::string& key) override { RemoveEntry(key); }
};

}  // namespace Halvoran::Data
