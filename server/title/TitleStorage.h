#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/storage/SqliteStatement.h"
#include "base/time/DateTime.h"
#include "server/title/Title.h"

// The title's database and sessions, shared by its rules, its configuration and its function
// store; nothing outside server/ includes this.
namespace Server::TitleStorage {

using Halvoran::DateTime;
using PlayFab::PlayFabError;
using PlayFab::PlayFabErrorCode;
namespace ClientModels = PlayFab::ClientModels;
namespace DataModels = PlayFab::DataModels;

PlayFabError MakeError(int httpCode, std::string httpStatus, PlayFabErrorCode code, std::string message);
PlayFabError InvalidParams(std::string message, const std::string& field);
PlayFabError StorageFailure(sqlite3* db);

using Statement = Halvoran::Storage::SqliteStatement;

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

// One logged-in context: the title knows it by its session ticket.
struct Session {
    std::string playFabId;
    ClientModels::EntityKey entity;
    std::string entityToken;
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
    std::function<Title::Place()> place;
    std::function<std::optional<Title::GoogleIdentity>(const std::string& code)> redeem;
    std::function<void(const std::string& line)> errorLog;
    // Session ticket -> session, for every login since the start.
    std::map<std::string, Session> sessions;
    std::map<std::string, DownloadTarget> downloads;
    // (player, function) -> when the player last took a turn at a function the title limits;
    // the process's memory only, as a service's rate limit is.
    std::map<std::pair<std::string, std::string>, std::int64_t, std::less<>> turns;
    std::mt19937_64 random{std::random_device{}()};

    ~TitleState() { Close(); }

    void Close();
    Title::Place CurrentPlace() const;
    // The database of the title's current place; null when it cannot be opened (the caller
    // answers with a storage failure).
    sqlite3* Database();
    // Before the file is opened: a damaged one is moved aside with an error line, so that the
    // title starts afresh; false when it could be neither examined nor moved.
    bool KeepDamageAside(const std::string& path);
    // A login starts the player's turns afresh: the first refresh of a start is always answered,
    // also when the app restarted within the limit, and a login costs the title more than the
    // call it lets through.
    void ForgetTurns(const std::string& playFabId);
    // A line of the title's error log (Title::SetErrorLog); called with the title's lock held.
    void LogError(const std::string& line) const;
    std::string RandomHex(std::size_t digits, bool upper);
    // Hexadecimal digits from the system's entropy source: for tickets, tokens and addresses,
    // which must not be guessable from earlier ones.
    static std::string SecretHex(std::size_t digits);
    std::string Address(std::string_view kind, const std::string& token) const;
    // The token of an address of this title and kind; empty when the address is not one.
    std::string TokenOf(const std::string& url, std::string_view kind) const;
    std::string DownloadAddress(const DownloadTarget& target);
    // The session's entity must be the one asked for: a player reaches only his own files.
    std::optional<PlayFabError> CheckEntity(const std::string& ticket, const DataModels::EntityKey& entity) const;

    // The session of the ticket; null when it names none (or its session ended).
    const Session* SessionOf(const std::string& ticket) const;
};

TitleState& State();

// The file names of a request, each once; an empty list or name is refused.
std::variant<std::vector<std::string>, PlayFabError> FileNamesOf(const std::vector<std::string>& names);

// The title's clock, in ticks (the switches' clock); every rule and GetTime read this one.
std::int64_t Now();
DateTime TitleNow();

// The answer of a call that needs a logged-in context and has none.
PlayFabError NotLoggedIn();

// --- Link conflicts ---------------------------------------------------------------------------

// A link the title refused because another account holds the identity, kept when the caller had
// proved the identity (a device id needs no proof). The account merge reads these.
struct LinkConflict {
    std::string callerId;
    std::string otherAccountId;
    Title::IdentityKind kind = Title::IdentityKind::CustomId;
    std::string identity;
    std::int64_t recordedAt = 0;
};

bool RecordLinkConflict(sqlite3* db, const LinkConflict& conflict);
// The latest conflict the caller met with that other account at notBefore (ticks) or later.
// Runs inside the caller's transaction; false in the first member when the storage failed.
std::pair<bool, std::optional<LinkConflict>> FindLinkConflict(sqlite3* db, const std::string& callerId,
                                                               const std::string& otherAccountId,
                                                               std::int64_t notBefore);

// Gives the source account's identities to the target, each replacing the target's own of its
// kind (an account holds one of each). Runs inside the caller's transaction; false when the
// storage failed.
bool MoveIdentities(sqlite3* db, const std::string& fromAccountId, const std::string& toAccountId);

// The rows of one entity's file, in the file tables.
extern const std::string FileMatch;

bool DeleteRows(sqlite3* db, const std::string& table, const DataModels::EntityKey& entity,
                const std::vector<std::string>& names);

// The frame of every change to an entity's files: the file names checked, the logged-in
// player's own entity, and one transaction, committed only when the body answers a result.
template <typename T, typename Body>
TitleOutcome<T> FileChange(const std::string& ticket, const DataModels::EntityKey& entity,
                           const std::vector<std::string>& fileNames, Body body) {
    auto names = FileNamesOf(fileNames);
    if (auto* error = std::get_if<PlayFabError>(&names)) return *error;
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto error = state.CheckEntity(ticket, entity)) return *error;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);
    TitleOutcome<T> outcome = body(state, db, std::get<std::vector<std::string>>(names));
    if (std::holds_alternative<T>(outcome) && !transaction.Commit()) return StorageFailure(db);
    return outcome;
}

}  // namespace Server::TitleStorage
