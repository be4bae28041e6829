/*
 * Moves text between a formatter, which knows bare keys, and a key-value storage, where each key
 * carries the profile identifier as a prefix. Loading reads the storage and hands the text to the
 * formatter; saving writes the formatter's text with SetString first and then calls a persist
 * step, which receives the callback. Loads and saves need a formatter to be set beforehand and
 * otherwise log an error and leave the storage untouched.
 */
#include "data/providers/DictionaryDataProvider.h"

#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

void DictionaryDataProvider::SetFormatter(std::shared_ptr<IDictionaryProviderFormatter> formatter) {
    formatter_ = std::move(formatter);
}

void DictionaryDataProvider::SetFormatterObject(std::shared_ptr<IFormatter> formatter) {
    // The member is overwritten before the check, so a failed cast, including one from null,
    // leaves no formatter set.
    formatter_ = std::dynamic_pointer_cast<IDictionaryProviderFormatter>(formatter);
    if (!formatter_) {
        Exceptions::Throw(
            Exception("Invalid formatter type. Formatter has to implement IDictionaryProviderFormatter interface"));
    }
}

void DictionaryDataProvider::Initialize(Callback callback) {
    Log::InfoFormat("Initialize Dictionary Data Provider with identifier '{0}' and profile '{1}'", dataIdentifier_,
                    profileIdentifier_);
    // Set before reporting, so a callback that looks at the provider finds it initialized.
    isInitialized_ = true;
    Report(callback, true);
}

void DictionaryDataProvider::Initialize(bool, Callback callback) { Initialize(std::move(callback)); }

void DictionaryDataProvider::Deinitialize() { isInitialized_ = false; }

std::string DictionaryDataProvider::CreateProfileString(std::string_view baseString,
                                                        std::string_view profileIdentifier) {
    // Without a profile the storage key is the bare key, with no separator in front.
    if (profileIdentifier.empty()) return std::string(baseString);
    std::string key;
    key.reserve(profileIdentifier.size() + ProfileStringSeparator.size() + baseString.size());
    key.append(profileIdentifier).append(ProfileStringSeparator).append(baseString);
    return key;
}

std::string DictionaryDataProvider::CreateProfileString(std::string_view baseString) const {
    return CreateProfileString(baseString, profileIdentifier_);
}

// Cuts by length without comparing the prefix, so it must be given only keys of the current
// profile. With a 5-character identifier and a 1-character separator, the first 6 characters go.
std::string DictionaryDataProvider::StripProfileString(std::string_view profileString) const {
    if (profileIdentifier_.empty()) return std::string(profileString);
    const std::size_t prefix = profileIdentifier_.size() + ProfileStringSeparator.size();
    // substr throws when the start lies past the end; the clamp turns a too short key into an
    // empty string instead.
    return std::string(profileString.substr(std::min(prefix, profileString.size())));
}

void DictionaryDataProvider::LoadAll() {
    if (!formatter_) {
        Log::Error("LoadAll: the data provider has no formatter; nothing is loaded.");
        return;
    }
    DataMap data;
    // The listed keys are treated as bare: the prefix is added for reading, while the formatter
    // gets the key without it.
    for (const std::string& key : GetAllDataKeys()) data.Set(key, GetString(CreateProfileString(key)));
    formatter_->SetAllData(std::move(data));
}

void DictionaryDataProvider::Load(const std::string& key) {
    if (!formatter_) {
        Log::Error("Load: the data provider has no formatter; nothing is loaded.");
        return;
    }
    formatter_->SetData(key, GetString(CreateProfileString(key)));
}

// Dereferences the formatter unchecked, so callers go through EnsureFormatter first. A key the
// formatter does not have yields empty text, which the selective saves then write as the key's
// value.
std::string DictionaryDataProvider::FormatterData(const std::string& key) const {
    return formatter_->GetData(key).value_or(std::string{});
}

void DictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    SetString(CreateProfileString(key), value);
}

void DictionaryDataProvider::DeleteProfileKey(const std::string& key) { DeleteKey(CreateProfileString(key)); }

void DictionaryDataProvider::SetAllData() {
    // Writes come before deletions, so a key found in both sets ends up deleted.
    for (const auto& [key, text] : formatter_->GetAllData()) SetProfileString(key, text);
    // A copy: deleting may reach back into the formatter.
    const std::vector<std::string> keysToRemove = formatter_->KeysToRemove();
    for (const std::string& key : keysToRemove) DeleteProfileKey(key);
    // Left in place, the list would make the next SaveAll delete these keys again, even those
    // given new data since.
    formatter_->ClearKeysToRemove();
}

// Leaves the formatter's list of keys to remove alone; those deletions wait for SaveAll.
void DictionaryDataProvider::SetSelectedData(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) SetProfileString(key, FormatterData(key));
}

std::vector<std::string> DictionaryDataProvider::ProfileStrings(const std::vector<std::string>& keys) const {
    std::vector<std::string> storageKeys;
    storageKeys.reserve(keys.size());
    for (const std::string& key : keys) storageKeys.push_back(CreateProfileString(key));
    return storageKeys;
}

// On failure the callback has already received false, so the caller must just return. It is taken
// by reference so that on success the caller can still move it into the persist step.
bool DictionaryDataProvider::EnsureFormatter(std::string_view operation, const Callback& callback) const {
    if (formatter_) return true;
    Log::ErrorFormat("{0}: the data provider has no formatter; nothing is saved.", operation);
    Report(callback, false);
    return false;
}

void DictionaryDataProvider::SaveAll(Callback callback) {
    if (!EnsureFormatter("SaveAll", callback)) return;
    SetAllData();
    PersistAll(std::move(callback));
}

void DictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys, Callback callback) {
    if (!EnsureFormatter("SaveProperties", callback)) return;
    SetSelectedData(keys);
    // Persisting works on storage keys, hence the conversion; the formatter was asked with the
    // bare ones.
    PersistSelectedKeys(ProfileStrings(keys), std::move(callback));
}

void DictionaryDataProvider::SaveProperty(const std::string& key, Callback callback) {
    if (!EnsureFormatter("SaveProperty", callback)) return;
    SetProfileString(key, FormatterData(key));
    PersistKey(CreateProfileString(key), std::move(callback));
}

// Takes its keys from GetAllDataKeys and not from the formatter, so it needs no formatter check.
void DictionaryDataProvider::DeleteAll(Callback callback) {
    for (const std::string& key : GetAllDataKeys()) DeleteProfileKey(key);
    PersistAll(std::move(callback));
}

}  // namespace Halvoran::Data
