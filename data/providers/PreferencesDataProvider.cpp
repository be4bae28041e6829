/*
 * Forwards text access and persisting to the engine's PlayerPrefs. Sets and deletes change the
 * store first; a later persist flushes it and reports the outcome through the callback before
 * returning.
 */
#include "data/providers/PreferencesDataProvider.h"

#include "framework/logging/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace Halvoran::Data {

// Answers without touching the store, so a failed write shows up only in the persist's result.
void PreferencesDataProvider::CanSave(Callback callback) { Report(callback, true); }

std::string PreferencesDataProvider::GetString(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

void PreferencesDataProvider::SetString(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}

void PreferencesDataProvider::DeleteKey(const std::string& key) { Engine::PlayerPrefs::DeleteKey(key); }

bool PreferencesDataProvider::HasStoredString(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

void PreferencesDataProvider::PersistAll(Callback callback) {
    // The store keeps unsaved changes pending, so the next save retries them.
    const bool saved = Engine::PlayerPrefs::Save();
    if (!saved) Log::Error("The preference store could not be written; the data stays pending for the next save.");
    Report(callback, saved);
}

// The selection is ignored because the flush covers the whole store; the key list written earlier
// in the same save therefore goes out with the entries.
void PreferencesDataProvider::PersistSelectedKeys(const std::vector<std::string>&, Callback callback) {
    PersistAll(std::move(callback));
}

void PreferencesDataProvider::PersistKey(const std::string&, Callback callback) { PersistAll(std::move(callback)); }

}  // namespace Halvoran::Data
