#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SqliteStatement.h"

namespace Engine {

namespace {

using Value = std::variant<std::string, int, float>;  // index = the stored type column
using Map = std::map<std::string, Value, std::less<>>;

class Store {
public:
    ~Store() {
        // Process exit counts as the application's quit: what was set is kept.
        std::lock_guard lock(mutex_);
        if (db_) {
            std::vector<std::string> ignored;
            Flush(ignored);
            sqlite3_close(db_);
        }
    }

    // Every public operation runs through here: under the lock, on the store of the current
    // root folder, with its error lines written after the lock is released (a log listener may
    // use the store in turn).
    template <typename Operation>
    auto Run(Operation&& operation) {
        std::vector<std::string> errors;
        struct Emit {
            std::vector<std::string>& errors;
            ~Emit() {
                for (auto& error : errors) Debug::LogError(error);
            }
        } emit{errors};
        std::lock_guard lock(mutex_);
        Follow(errors);
        return operation(errors);
    }

    // Reads the file in before the first lookup; after a failed open only a save tries again.
    void EnsureLoaded(std::vector<std::string>& errors) {
        if (!db_ && !openFailed_) Open(errors);
    }

    const Value* Lookup(std::string_view key) const {
        if (auto change = pending_.find(key); change != pending_.end())
            return change->second ? &*change->second : nullptr;
        if (clearAll_) return nullptr;
        auto stored = stored_.find(key);
        return stored != stored_.end() ? &stored->second : nullptr;
    }

    void Set(std::string_view key, Value value) { pending_.insert_or_assign(std::string(key), std::move(value)); }
    void Delete(std::string_view key) { pending_.insert_or_assign(std::string(key), std::nullopt); }
    void DeleteAll() {
        pending_.clear();
        clearAll_ = true;
    }

    bool Save(std::vector<std::string>& errors) { return Flush(errors); }

    void Close(std::vector<std::string>& errors) {
        Flush(errors);
        CloseDatabase();
    }

    std::string CurrentFilePath() const { return FilePathFor(Runtime::PersistentDataPath()); }

private:
    static std::string FilePathFor(const std::string& folder) { return folder + "/" + std::string(PlayerPrefs::FileName); }

    bool HasChanges() const { return clearAll_ || !pending_.empty(); }

    // Follows the current root folder. When it has changed, the changes made under the former
    // root are saved there first: changes made under one root never land in another. The new
    // store is opened only when it is read or written, so merely asking for a save with nothing
    // to save creates no file.
    void Follow(std::vector<std::string>& errors) {
        const std::string path = CurrentFilePath();
        if (path == openPath_) return;
        if (!openPath_.empty()) {
            if (!Flush(errors)) {
                errors.push_back("PlayerPrefs: changes to '" + openPath_ +
                                 "' could not be saved before the application folder changed and are lost.");
                pending_.clear();
                clearAll_ = false;
            }
            CloseDatabase();
        }
        openPath_ = path;
    }
    void Open(std::vector<std::string>& errors) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(openPath_).parent_path(), ignored);
        sqlite3* db = nullptr;
        const int opened = sqlite3_open_v2(openPath_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // WAL with full sync: a committed save survives power loss, and a torn one is rolled
        // back on the next open.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs("
            "  key TEXT PRIMARY KEY NOT NULL,"
            "  type INTEGER NOT NULL,"
            "  value NOT NULL) WITHOUT ROWID;";
        if (opened != SQLITE_OK || sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
            !Load(db, errors)) {
            errors.push_back("PlayerPrefs: cannot open the preference store '" + openPath_ +
                             "': " + (db ? sqlite3_errmsg(db) : "out of memory") +
                             ". Values are kept in memory until a save succeeds.");
            sqlite3_close(db);
            openFailed_ = true;
            return;
        }
        db_ = db;
        openFailed_ = false;
    }

    bool Load(sqlite3* db, std::vector<std::string>& errors) {
        SqliteStatement select(db, "SELECT key, type, value FROM prefs");
        if (!select) return false;
        Map loaded;
        int step;
        while ((step = select.Step()) == SQLITE_ROW) {
            std::string key = select.Text(0);
            switch (select.Int(1)) {
                case 0: loaded.insert_or_assign(std::move(key), Value(select.Text(2))); break;
                case 1: loaded.insert_or_assign(std::move(key), Value(static_cast<int>(select.Int(2)))); break;
                case 2: loaded.insert_or_assign(std::move(key), Value(static_cast<float>(select.Double(2)))); break;
                default: errors.push_back("PlayerPrefs: skipped the entry '" + key + "' of an unknown type."); break;
            }
        }
        if (step != SQLITE_DONE) return false;
        stored_ = std::move(loaded);
        return true;
    }

    // Writes every pending change in one transaction; on failure nothing of it reaches the
    // file and the changes stay pending.
    bool Flush(std::vector<std::string>& errors) {
        if (!HasChanges()) return true;
        if (!db_) {
            Open(errors);
            if (!db_) return false;
        }
        if (WriteTransaction()) {
            if (clearAll_) stored_.clear();
            for (auto& [key, change] : pending_) {
                if (change)
                    stored_.insert_or_assign(key, *change);
                else if (auto at = stored_.find(key); at != stored_.end())
                    stored_.erase(at);
            }
            pending_.clear();
            clearAll_ = false;
            return true;
        }
        errors.push_back("PlayerPrefs: saving to '" + openPath_ + "' failed: " + sqlite3_errmsg(db_) +
                         ". The changes stay pending.");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    bool WriteTransaction() {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        if (clearAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        SqliteStatement upsert(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        SqliteStatement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !remove) return false;
        for (auto& [key, change] : pending_) {
            SqliteStatement& statement = change ? upsert : remove;
            statement.Reset();
            statement.Bind(1, key);
            if (change) {
                statement.Bind(2, static_cast<std::int64_t>(change->index()));
                std::visit(
                    [&](auto& value) {
                        using T = std::decay_t<decltype(value)>;
                        if constexpr (std::is_same_v<T, std::string>)
                            statement.Bind(3, value);
                        else if constexpr (std::is_same_v<T, int>)
                            statement.Bind(3, static_cast<std::int64_t>(value));
                        else
                            statement.BindDouble(3, value);
                    },
                    *change);
            }
            if (!statement.Run()) return false;
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    void CloseDatabase() {
        sqlite3_close(db_);
        db_ = nullptr;
        stored_.clear();
        openPath_.clear();
        openFailed_ = false;
    }

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string openPath_;
    bool openFailed_ = false;
    Map stored_;              // what the file holds
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // none: deleted
    bool clearAll_ = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    return TheStore().Run([&](auto& errors) {
        TheStore().EnsureLoaded(errors);
        const Value* value = TheStore().Lookup(key);
        const T* typed = value ? std::get_if<T>(value) : nullptr;
        return typed ? *typed : defaultValue;
    });
}

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    TheStore().Run([&](auto&) { TheStore().Set(key, Value(std::string(value))); });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    TheStore().Run([&](auto&) { TheStore().Set(key, Value(value)); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    TheStore().Run([&](auto&) { TheStore().Set(key, Value(value)); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return TheStore().Run([&](auto& errors) {
        TheStore().EnsureLoaded(errors);
        return TheStore().Lookup(key) != nullptr;
    });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    TheStore().Run([&](auto&) { TheStore().Delete(key); });
}

void PlayerPrefs::DeleteAll() {
    TheStore().Run([](auto&) { TheStore().DeleteAll(); });
}

bool PlayerPrefs::Save() {
    return TheStore().Run([](auto& errors) { return TheStore().Save(errors); });
}

void PlayerPrefs::Close() {
    TheStore().Run([](auto& errors) { TheStore().Close(errors); });
}

std::string PlayerPrefs::FilePath() {
    return TheStore().Run([](auto&) { return TheStore().CurrentFilePath(); });
}

}  // namespace Engine
