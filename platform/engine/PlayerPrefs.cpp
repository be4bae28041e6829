#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/Debug.h"
#include "base/storage/DatabaseAside.h"
#include "base/storage/SqliteStatement.h"

namespace Engine {

namespace {

using Halvoran::Storage::SqliteStatement;

using Value = std::variant<std::string, int, float>;  // index = the stored type column
using Map = std::map<std::string, Value, std::less<>>;

// The lines an operation logs, written once the store's lock is released.
struct Lines {
    std::vector<std::string> errors;
};

class Store {
public:
    ~Store() {
        // Process exit counts as the application's quit: what was set is kept.
        std::lock_guard lock(mutex_);
        if (db_) {
            Lines ignored;
            Flush(ignored);
            sqlite3_close(db_);
        }
    }

    // Every public operation runs through here: under the lock, on the store of the current
    // root folder, with its error lines written after the lock is released (a log listener may
    // use the store in turn).
    template <typename Operation>
    auto Run(Operation&& operation) {
        Lines lines;
        struct Emit {
            Lines& lines;
            ~Emit() {
                for (auto& error : lines.errors) Debug::LogError(error);
            }
        } emit{lines};
        std::lock_guard lock(mutex_);
        Follow(lines);
        return operation(lines);
    }

    // Reads the file in before the first lookup; after a failed open only a save tries again.
    void EnsureLoaded(Lines& lines) {
        if (!db_ && !openFailed_) Open(lines);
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

    bool Save(Lines& lines) { return Flush(lines); }

    void Close(Lines& lines) {
        Flush(lines);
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
    void Follow(Lines& lines) {
        const std::string path = CurrentFilePath();
        if (path == openPath_) return;
        if (!openPath_.empty()) {
            if (!Flush(lines)) {
                lines.errors.push_back("PlayerPrefs: changes to '" + openPath_ +
                                 "' could not be saved before the application folder changed and are lost.");
                pending_.clear();
                clearAll_ = false;
            }
            CloseDatabase();
        }
        openPath_ = path;
    }
    void Open(Lines& lines) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(openPath_).parent_path(), ignored);
        std::string reason;
        if (TryOpen(lines, reason) == Opening::Failed) {
            Fail(lines, reason);
            return;
        }
        if (db_) return;
        // A file that is not a store would fail every later run, so nothing would ever persist
        // again: it is kept aside for inspection and a new store takes its place.
        const std::string aside = MoveAside();
        if (aside.empty()) {
            Fail(lines, reason + "; it could not be moved aside");
            return;
        }
        lines.errors.push_back("PlayerPrefs: the preference store '" + openPath_ + "' is not readable (" + reason +
                               "); it was moved to '" + aside +
                               "' and a new, empty store was started: the values it held are lost.");
        if (TryOpen(lines, reason) != Opening::Opened) Fail(lines, reason);
    }

    enum class Opening { Opened, Damaged, Failed };

    // Damaged: the file is there but is not a readable store (not a database, corrupt, another
    // schema, or no file at all); Failed: the store could not be reached (no access, no space),
    // which a later run may not meet.
    Opening TryOpen(Lines& lines, std::string& reason) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(openPath_, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            reason = "it is not a file";
            return Opening::Damaged;
        }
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
        if (opened == SQLITE_OK && sqlite3_exec(db, setup, nullptr, nullptr, nullptr) == SQLITE_OK && Load(db, lines)) {
            db_ = db;
            openFailed_ = false;
            return Opening::Opened;
        }
        reason = db ? sqlite3_errmsg(db) : "out of memory";
        const int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        sqlite3_close(db);
        // SQLITE_ERROR here is a statement the file's own schema refuses (a prefs table of
        // other columns); the others say the bytes are not a database.
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT
                   ? Opening::Damaged
                   : Opening::Failed;
    }

    void Fail(Lines& lines, const std::string& reason) {
        lines.errors.push_back("PlayerPrefs: cannot open the preference store '" + openPath_ + "': " + reason +
                               ". Values are kept in memory until a save succeeds.");
        openFailed_ = true;
    }

    // Keeps the store beside itself as the first free "<file>.corrupt-<n>"; empty when it could
    // not be moved.
    std::string MoveAside() const {
        return Halvoran::Storage::MoveDatabaseAside(openPath_,
                                                    [this](int n) { return openPath_ + ".corrupt-" + std::to_string(n); });
    }

    // What a stored value holds, for the line about it.
    static std::string Describe(const SqliteStatement& select, int column) {
        switch (sqlite3_column_type(select.Get(), column)) {
            case SQLITE_INTEGER: return "the integer " + std::to_string(sqlite3_column_int64(select.Get(), column));
            case SQLITE_FLOAT: {
                std::ostringstream text;
                text << std::setprecision(17) << sqlite3_column_double(select.Get(), column);
                return "the number " + text.str();
            }
            case SQLITE_TEXT: return "text";
            case SQLITE_BLOB: return "bytes";
            default: return "nothing";
        }
    }

    // A row whose value does not fit its type reads as absent (so as the default), with an
    // error: a value is never cut or converted on the way in, and a counter that silently read
    // as 0 would start over without anyone knowing why.
    static std::optional<Value> Read(const SqliteStatement& select, const std::string& key, Lines& lines) {
        const int stored = sqlite3_column_type(select.Get(), 2);
        const std::int64_t type = sqlite3_column_int64(select.Get(), 1);
        const char* expected = nullptr;
        switch (type) {
            case 0:
                if (stored == SQLITE_TEXT || stored == SQLITE_BLOB) return Value(select.Text(2));
                expected = "text";
                break;
            case 1:
                if (stored == SQLITE_INTEGER) {
                    const std::int64_t value = sqlite3_column_int64(select.Get(), 2);
                    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                        return Value(static_cast<int>(value));
                }
                expected = "a 32-bit integer";
                break;
            case 2:
                if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT) {
                    const double value = sqlite3_column_double(select.Get(), 2);
                    if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
                        return Value(static_cast<float>(value));
                }
                expected = "a float";
                break;
            default:
                lines.errors.push_back("PlayerPrefs: skipped the entry '" + key + "' of an unknown type.");
                return std::nullopt;
        }
        lines.errors.push_back("PlayerPrefs: skipped the entry '" + key + "': it should hold " + expected + " but holds " +
                               Describe(select, 2) + "; it reads as the default.");
        return std::nullopt;
    }

    bool Load(sqlite3* db, Lines& lines) {
        SqliteStatement select(db, "SELECT key, type, value FROM prefs");
        if (!select) return false;
        Map loaded;
        Lines found;
        int step;
        while ((step = select.Step()) == SQLITE_ROW) {
            std::string key = select.Text(0);
            if (auto value = Read(select, key, found)) loaded.insert_or_assign(std::move(key), std::move(*value));
        }
        if (step != SQLITE_DONE) return false;
        stored_ = std::move(loaded);
        for (auto& line : found.errors) lines.errors.push_back(std::move(line));
        return true;
    }

    // Writes every pending change in one transaction; on failure nothing of it reaches the
    // file and the changes stay pending.
    bool Flush(Lines& lines) {
        if (!HasChanges()) return true;
        if (!db_) {
            Open(lines);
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
        lines.errors.push_back("PlayerPrefs: saving to '" + openPath_ + "' failed: " + sqlite3_errmsg(db_) +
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
    return TheStore().Run([&](auto& lines) {
        TheStore().EnsureLoaded(lines);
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
    return TheStore().Run([&](auto& lines) {
        TheStore().EnsureLoaded(lines);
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
    return TheStore().Run([](auto& lines) { return TheStore().Save(lines); });
}

void PlayerPrefs::Close() {
    TheStore().Run([](auto& lines) { TheStore().Close(lines); });
}

std::string PlayerPrefs::FilePath() {
    return TheStore().Run([](auto&) { return TheStore().CurrentFilePath(); });
}

}  // namespace Engine
