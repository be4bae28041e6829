#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/formatters/IFormatter.h"
#include "data/providers/IDataProvider.h"

namespace Halvoran::Data {

// The base of every provider: storage as a flat map of text entries under storage keys. Stored
// keys of a provider with a profile carry "<profile>#" in front; the formatter and the
// container only ever see the plain property keys. A provider without a formatter (after the
// wrong kind was refused) loads nothing and fails its saves.
class DictionaryDataProvider : public IDataProviderOf<IDictionaryProviderFormatter> {
public:
    static constexpr std::string_view ProfileStringSeparator = "#";

    ~DictionaryDataProvider() override = default;

    // This provider raises none of its events; a subclass that has something to report raises
    // them, or gives out events of its own.
    Event<>& DataUpdated() override { return dataUpdated_; }
    Event<const std::string&>& PropertyDataUpdated() override { return propertyDataUpdated_; }
    Event<>& WillCheckDataConflict() override { return willCheckDataConflict_; }
    Event<>& DataConflictChecked() override { return dataConflictChecked_; }
    DataUpdateConflictEvent& DataUpdateConflict() override { return dataUpdateConflict_; }
    DataConflictResolutionFinishedEvent& DataConflictResolutionFinished() override {
        return dataConflictResolutionFinished_;
    }

    bool IsInitialized() const final { return isInitialized_; }

    const std::shared_ptr<IDictionaryProviderFormatter>& Formatter() const override { return formatter_; }
    void SetFormatter(std::shared_ptr<IDictionaryProviderFormatter> formatter) override;
    std::shared_ptr<IFormatter> FormatterObject() const final { return formatter_; }
    // Refuses (through the error policy) an object that is not a provider-side formatter; the
    // provider then has no formatter.
    void SetFormatterObject(std::shared_ptr<IFormatter> formatter) final;

    const std::string& DataIdentifier() const override { return dataIdentifier_; }
    void SetDataIdentifier(std::string dataIdentifier) override { dataIdentifier_ = std::move(dataIdentifier); }
    const std::string& ProfileIdentifier() const override { return profileIdentifier_; }
    void SetProfileIdentifier(std::string profileIdentifier) override { profileIdentifier_ = std::move(profileIdentifier); }
    Data::SerializationFormat SerializationFormat() const final { return serializationFormat_; }
    void SetSerializationFormat(Data::SerializationFormat format) final { serializationFormat_ = format; }

    // Logs the provider's identifiers and reports success.
    void Initialize(Callback callback) override;
    // No provider of this system treats a read-only container differently.
    void Initialize(bool readOnly, Callback callback) override;
    void Deinitialize() override;

    void LoadAll() final;
    void Load(const std::string& key) final;

    void SaveAll(Callback callback) override;
    // Writes the given entries; the removal list waits for the next full save.
    void SaveProperties(const std::vector<std::string>& keys, Callback callback) override;
    void SaveProperty(const std::string& key, Callback callback) override;
    // Deletes every stored entry of the profile; the formatter keeps its entries.
    void DeleteAll(Callback callback) override;

    // Storage access by full storage key (already carrying the profile prefix). GetString gives
    // the empty text when the entry is absent.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // baseString, or "<profileIdentifier>#<baseString>" when the profile is not empty.
    static std::string CreateProfileString(std::string_view baseString, std::string_view profileIdentifier);
    // A storage key of this provider's profile back to its property key.
    std::string StripProfileString(std::string_view profileString) const;
    void SetStringWithProfileKey(const std::string& key, const std::string& value) { SetProfileString(key, value); }
    void DeleteStringWithProfileKey(const std::string& key) { DeleteProfileKey(key); }

protected:
    DictionaryDataProvider() = default;

    void SetIsInitialized(bool isInitialized) { isInitialized_ = isInitialized; }
    std::string CreateProfileString(std::string_view baseString) const;

    // The property keys (no profile prefix) that storage holds for the current profile.
    virtual std::vector<std::string> GetAllDataKeys() = 0;
    virtual void SetProfileString(const std::string& key, const std::string& value);
    virtual void DeleteProfileKey(const std::string& key);

    // Make every change since the last persist durable, then callback(success).
    virtual void PersistAll(Callback callback) = 0;
    virtual void PersistSelectedKeys(const std::vector<std::string>& storageKeys, Callback callback) = 0;
    virtual void PersistKey(const std::string& storageKey, Callback callback) = 0;

    // Writes every entry of the formatter, deletes the entries on its removal list and empties it.
    void SetAllData();
    void SetSelectedData(const std::vector<std::string>& keys);
    // The formatter's text for the key; the empty text for a key it does not hold.
    std::string FormatterData(const std::string& key) const;
    // Reports failure when there is no formatter to save from (after logging which operation).
    bool EnsureFormatter(std::string_view operation, const Callback& callback) const;
    std::vector<std::string> ProfileStrings(const std::vector<std::string>& keys) const;

    static void Report(const Callback& callback, bool success) {
        if (callback) callback(success);
    }

private:
    Event<> dataUpdated_;
    Event<const std::string&> propertyDataUpdated_;
    Event<> willCheckDataConflict_;
    Event<> dataConflictChecked_;
    DataUpdateConflictEvent dataUpdateConflict_;
    DataConflictResolutionFinishedEvent dataConflictResolutionFinished_;
    bool isInitialized_ = false;
    std::shared_ptr<IDictionaryProviderFormatter> formatter_;
    std::string dataIdentifier_;
    Data::SerializationFormat serializationFormat_ = Data::SerializationFormat::Binary;
    std::string profileIdentifier_;
};

}  // namespace Halvoran::Data
