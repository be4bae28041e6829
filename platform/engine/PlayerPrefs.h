#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The device's preference store: string, integer and float values by key, kept in an SQLite
// database in the persistent-data folder (Runtime::PersistentDataPath()/PlayerPrefs.db).
//
// As on the device, a Set changes the store in memory and Save writes it: every change since
// the last save goes to disk in one transaction with a full sync, so when Save returns true the
// values are durable, and a crash before or during a save leaves the store as the previous save
// left it, never half written. Shutdown of the loop saves as well (the application's quit).
//
// A value read with another type than it was stored with gives the default. An entry whose
// stored value does not fit its own type (another writer's text in an integer slot, a number out
// of range) reads as absent, with one error line each time the store is read in. Keys and values
// are any text, held exactly (embedded zero bytes included). The store follows the
// application's root folder: when that changes, pending changes are saved to the old store and
// the next call opens the new one. Safe to call from any thread.
class PlayerPrefs {
public:
    static constexpr std::string_view FileName = "PlayerPrefs.db";

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes; false (with an error in the engine's log) when the store could
    // not be written, in which case the changes stay pending for the next save.
    static bool Save();
    // Saves and closes the database; the next call reads the store from disk again.
    static void Close();
    // The database file the store uses under the current root folder.
    static std::string FilePath();
};

}  // namespace Engine
