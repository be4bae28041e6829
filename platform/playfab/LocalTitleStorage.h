#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/time/DateTime.h"
#include "platform/engine/SqliteStatement.h"
#include "platform/playfab/LocalTitle.h"

// The local title's database and session, shared by its rules and its controls; nothing outside
// platform/playfab includes this.
namespace PlayFab::LocalTitleStorage {

using Halvoran::DateTime;

PlayFabError MakeError(int httpCode, std::string httpStatus, PlayFabErrorCode code, std::string message);
PlayFabError InvalidParams(std::string message, const std::string& field);
PlayFabError StorageFailure(sqlite3* db);

using Statement = ::Engine::SqliteStatement;

// Parameters 1 to 3: the entity and the file name, as FileMatch asks for them.
Statement& BindFile(Statement& statement, const DataModels::EntityKey& entity, std::string_view fileName);

// Everything a rule changes, or nothing: rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {
        began_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (began_ && !committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Began() const { return began_; }
    bool Commit() {
        committed_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return committed_;
    }

private:
    sqlite3* db_;
    bool began_ = false;
    bool committed_ = false;
};

struct Session {
    std::string playFabId;
    ClientModels::EntityKey entity;
};

struct DownloadTarget {
    std::string entityType;
    std::string entityId;
    std::string fileName;
    std::int64_t version = 0;
};

struct TitleState {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string openPath;
    std::optional<Session> session;
    std::map<std::string, DownloadTarget> downloads;
    std::map<std::string, std::deque<PlayFabError>, std::less<>> faults;
    std::map<std::string, int, std::less<>> delays;
    std::vector<std::string> journal;
    std::uint64_t generation = 1;
    std::size_t inFlight = 0;
    std::mt19937_64 random{std::random_device{}()};

    ~TitleState() { Close(); }

    void Close();
    // The database of the current title under the current root folder; null when it cannot be
    // opened (the caller answers with a storage failure).
    sqlite3* Database();
    std::string RandomHex(std::size_t digits, bool upper);
    std::string Address(std::string_view kind, const std::string& token) const;
    // The token of an address of this title and kind; empty when the address is not one.
    static std::string TokenOf(const std::string& url, std::string_view kind);
    std::string DownloadAddress(const DownloadTarget& target);
    // The session's entity must be the one asked for: a player reaches only his own files.
    std::optional<PlayFabError> CheckEntity(const DataModels::EntityKey& entity) const;
};

TitleState& State();

// The file names of a request, each once; an empty list or name is refused.
std::variant<std::vector<std::string>, PlayFabError> FileNamesOf(const std::vector<std::string>& names);

// Delivers an answer after the given number of further pumps of the main-thread queue, unless
// the application restarted since the generation was current.
void Queue(std::uint64_t generation, int remainingPumps, std::function<void()> delivery);

std::int64_t Now();

// The rows of one entity's file, in the file tables.
extern const std::string FileMatch;

bool DeleteRows(sqlite3* db, const std::string& table, const DataModels::EntityKey& entity,
                const std::vector<std::string>& names);

// The frame of every change to an entity's files: the file names checked, the logged-in
// player's own entity, and one transaction, committed only when the body answers a result.
template <typename T, typename Body>
TitleOutcome<T> FileChange(const DataModels::EntityKey& entity, const std::vector<std::string>& fileNames, Body body) {
    auto names = FileNamesOf(fileNames);
    if (auto* error = std::get_if<PlayFabError>(&names)) return *error;
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto error = state.CheckEntity(entity)) return *error;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);
    TitleOutcome<T> outcome = body(state, db, std::get<std::vector<std::string>>(names));
    if (std::holds_alternative<T>(outcome) && !transaction.Commit()) return StorageFailure(db);
    return outcome;
}

}  // namespace PlayFab::LocalTitleStorage
