#include "platform/playfab/LocalTitle.h"

#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <span>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Md5.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SqliteStatement.h"
#include "platform/playfab/PlayFabSettings.h"

namespace PlayFab {

namespace {

using Halvoran::DateTime;

constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    playfab_id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL UNIQUE,
    data_version INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL,
    last_login INTEGER);
CREATE TABLE IF NOT EXISTS identities (
    kind INTEGER NOT NULL,
    identity TEXT NOT NULL,
    playfab_id TEXT NOT NULL,
    PRIMARY KEY (kind, identity));
CREATE TABLE IF NOT EXISTS user_data (
    playfab_id TEXT NOT NULL,
    key TEXT NOT NULL,
    value BLOB NOT NULL,
    permission INTEGER NOT NULL,
    last_updated INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, key));
CREATE TABLE IF NOT EXISTS files (
    entity_type TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    file_name TEXT NOT NULL,
    content BLOB NOT NULL,
    checksum TEXT NOT NULL,
    version INTEGER NOT NULL,
    last_modified INTEGER NOT NULL,
    PRIMARY KEY (entity_type, entity_id, file_name));
CREATE TABLE IF NOT EXISTS pending_uploads (
    entity_type TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    file_name TEXT NOT NULL,
    token TEXT NOT NULL UNIQUE,
    content BLOB,
    PRIMARY KEY (entity_type, entity_id, file_name));
)sql";

PlayFabError MakeError(int httpCode, std::string httpStatus, PlayFabErrorCode code, std::string message) {
    PlayFabError error;
    error.HttpCode = httpCode;
    error.HttpStatus = std::move(httpStatus);
    error.Error = code;
    error.ErrorMessage = std::move(message);
    return error;
}

PlayFabError InvalidParams(std::string message, const std::string& field) {
    auto error = MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams, "Invalid input parameters");
    error.ErrorDetails[field].push_back(std::move(message));
    return error;
}

PlayFabError StorageFailure(sqlite3* db) {
    return MakeError(503, "ServiceUnavailable", PlayFabErrorCode::ServiceUnavailable,
                     std::string("The title's storage failed: ") + (db ? sqlite3_errmsg(db) : "not open"));
}

using Statement = ::Engine::SqliteStatement;

// Parameters 1 to 3: the entity and the file name, as FileMatch asks for them.
Statement& BindFile(Statement& statement, const DataModels::EntityKey& entity, std::string_view fileName) {
    return statement.Bind(1, entity.Type).Bind(2, entity.Id).Bind(3, fileName);
}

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

    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
        openPath.clear();
    }

    // The database of the current title under the current root folder; null when it cannot be
    // opened (the caller answers with a storage failure).
    sqlite3* Database() {
        const std::string path = LocalTitle::DatabasePath();
        if (db && openPath == path) return db;
        Close();
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            Close();
            return nullptr;
        }
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Close();
            return nullptr;
        }
        openPath = path;
        return db;
    }

    std::string RandomHex(std::size_t digits, bool upper) {
        static constexpr char lower[] = "0123456789abcdef";
        static constexpr char capital[] = "0123456789ABCDEF";
        std::string text;
        while (text.size() < digits) {
            std::uint64_t bits = random();
            for (int i = 0; i < 16 && text.size() < digits; ++i, bits >>= 4) text += (upper ? capital : lower)[bits & 15];
        }
        return text;
    }

    std::string Address(std::string_view kind, const std::string& token) const {
        return std::string(LocalTitle::AddressScheme) + PlayFabSettings::TitleId() + "/" + std::string(kind) + "/" +
               token;
    }

    // The token of an address of this title and kind; empty when the address is not one.
    static std::string TokenOf(const std::string& url, std::string_view kind) {
        const std::string prefix =
            std::string(LocalTitle::AddressScheme) + PlayFabSettings::TitleId() + "/" + std::string(kind) + "/";
        if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return {};
        return url.substr(prefix.size());
    }

    std::string DownloadAddress(const DownloadTarget& target) {
        std::string token = RandomHex(32, false);
        downloads[token] = target;
        return Address("download", token);
    }

    // The session's entity must be the one asked for: a player reaches only his own files.
    std::optional<PlayFabError> CheckEntity(const DataModels::EntityKey& entity) const {
        if (!session) return MakeError(401, "Unauthorized", PlayFabErrorCode::NotAuthenticated,
                                       "Must be logged in to call this method");
        if (entity.Id != session->entity.Id || entity.Type != session->entity.Type)
            return MakeError(403, "Forbidden", PlayFabErrorCode::NotAuthorized,
                             "The entity '" + entity.Type + "/" + entity.Id + "' is not the logged-in player's.");
        return std::nullopt;
    }
};

TitleState& State() {
    static TitleState state;
    return state;
}

// The file names of a request, each once; an empty list or name is refused.
std::variant<std::vector<std::string>, PlayFabError> FileNamesOf(const std::vector<std::string>& names) {
    if (names.empty()) return InvalidParams("At least one file name is required.", "FileNames");
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const auto& name : names) {
        if (name.empty()) return InvalidParams("A file name must not be empty.", "FileNames");
        if (seen.insert(name).second) unique.push_back(name);
    }
    return unique;
}

void Queue(std::uint64_t generation, int remainingPumps, std::function<void()> delivery) {
    Engine::MainThreadQueue::Post(
        [generation, remainingPumps, delivery = std::move(delivery)]() mutable {
            {
                TitleState& state = State();
                std::lock_guard lock(state.mutex);
                // Answered by a run of the application that has ended since.
                if (generation != state.generation) return;
                if (remainingPumps <= 0) --state.inFlight;
            }
            if (remainingPumps > 0) {
                Queue(generation, remainingPumps - 1, std::move(delivery));
                return;
            }
            delivery();
        });
}

std::int64_t Now() { return DateTime::UtcNow().Ticks(); }

// The rows of one entity's file, in the file tables.
const std::string FileMatch = "entity_type = ? AND entity_id = ? AND file_name = ?";

bool DeleteRows(sqlite3* db, const std::string& table, const DataModels::EntityKey& entity,
                const std::vector<std::string>& names) {
    for (const auto& name : names) {
        Statement remove(db, "DELETE FROM " + table + " WHERE " + FileMatch);
        if (!BindFile(remove, entity, name).Run()) return false;
    }
    return true;
}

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

}  // namespace

void LocalTitle::FailNext(std::string_view call, PlayFabError error, int count) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    auto& queue = state.faults[std::string(call)];
    for (int i = 0; i < count; ++i) queue.push_back(error);
}

void LocalTitle::SetDelay(std::string_view call, int pumps) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.delays[std::string(call)] = pumps < 0 ? 0 : pumps;
}

std::vector<std::string> LocalTitle::Calls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.journal;
}

void LocalTitle::ClearCalls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.journal.clear();
}

std::size_t LocalTitle::AnswersInFlight() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.inFlight;
}

void LocalTitle::Restart() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.generation;
    state.inFlight = 0;
    state.session.reset();
    state.downloads.clear();
    state.Close();
}

void LocalTitle::Reset() {
    Restart();
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.faults.clear();
    state.delays.clear();
    state.journal.clear();
}

std::string LocalTitle::DatabasePath() {
    return (std::filesystem::path(Engine::Runtime::PersistentDataPath()) / std::string(FolderName) /
            (PlayFabSettings::TitleId() + ".db"))
        .string();
}

void LocalTitle::Send(std::string_view call, std::function<void()> answer,
                      std::function<void(const PlayFabError&)> onFault) {
    std::optional<PlayFabError> fault;
    int delay = 0;
    std::uint64_t generation = 0;
    {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.journal.emplace_back(call);
        if (auto found = state.faults.find(call); found != state.faults.end() && !found->second.empty()) {
            fault = std::move(found->second.front());
            found->second.pop_front();
        }
        if (auto found = state.delays.find(call); found != state.delays.end()) delay = found->second;
        generation = state.generation;
        ++state.inFlight;
    }
    Queue(generation, delay,
          [answer = std::move(answer), onFault = std::move(onFault), fault = std::move(fault)] {
              if (!fault) {
                  if (answer) answer();
              } else if (onFault) {
                  onFault(*fault);
              }
          });
}

TitleOutcome<ClientModels::LoginResult> LocalTitle::Login(
    IdentityKind kind, const std::string& identity, bool createAccount,
    const std::optional<ClientModels::GetPlayerCombinedInfoRequestParams>& infoRequest) {
    const char* field = kind == IdentityKind::CustomId ? "CustomId" : "AndroidDeviceId";
    if (identity.empty()) return InvalidParams("The field is required.", field);

    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);

    ClientModels::LoginResult result;
    {
        Statement find(db, "SELECT playfab_id FROM identities WHERE kind = ? AND identity = ?");
        find.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, identity);
        const int step = find.Step();
        if (step == SQLITE_ROW) {
            result.PlayFabId = find.Text(0);
        } else if (step != SQLITE_DONE) {
            return StorageFailure(db);
        }
    }
    if (result.PlayFabId.empty()) {
        if (!createAccount) return MakeError(400, "BadRequest", PlayFabErrorCode::AccountNotFound, "User not found");
        // Ids are random; a clash with an existing account is retried with new ones.
        for (int attempt = 0; attempt < 8 && result.PlayFabId.empty(); ++attempt) {
            const std::string playFabId = state.RandomHex(16, true);
            Statement insert(db, "INSERT OR IGNORE INTO accounts (playfab_id, entity_id, created) VALUES (?, ?, ?)");
            if (!insert.Bind(1, playFabId).Bind(2, state.RandomHex(16, true)).Bind(3, Now()).Run())
                return StorageFailure(db);
            if (sqlite3_changes(db) == 1) result.PlayFabId = playFabId;
        }
        if (result.PlayFabId.empty()) return StorageFailure(db);
        Statement link(db, "INSERT INTO identities (kind, identity, playfab_id) VALUES (?, ?, ?)");
        if (!link.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, identity).Bind(3, result.PlayFabId).Run())
            return StorageFailure(db);
        result.NewlyCreated = true;
    }

    ClientModels::EntityKey entity;
    std::uint32_t dataVersion = 0;
    {
        Statement account(db, "SELECT entity_id, data_version, last_login FROM accounts WHERE playfab_id = ?");
        account.Bind(1, result.PlayFabId);
        if (account.Step() != SQLITE_ROW) return StorageFailure(db);
        entity = {account.Text(0), std::string(PlayerEntityType)};
        dataVersion = static_cast<std::uint32_t>(account.Int(1));
        if (!account.IsNull(2)) result.LastLoginTime = DateTime(account.Int(2), Halvoran::DateTimeKind::Utc);
    }
    Statement touch(db, "UPDATE accounts SET last_login = ? WHERE playfab_id = ?");
    if (!touch.Bind(1, Now()).Bind(2, result.PlayFabId).Run()) return StorageFailure(db);

    if (infoRequest) {
        ClientModels::GetPlayerCombinedInfoResultPayload payload;
        payload.UserDataVersion = dataVersion;
        if (infoRequest->GetUserData) {
            const std::set<std::string> wanted(infoRequest->UserDataKeys.begin(), infoRequest->UserDataKeys.end());
            std::map<std::string, ClientModels::UserDataRecord> userData;
            Statement rows(db, "SELECT key, value, permission, last_updated FROM user_data WHERE playfab_id = ?");
            rows.Bind(1, result.PlayFabId);
            int step;
            while ((step = rows.Step()) == SQLITE_ROW) {
                std::string key = rows.Text(0);
                if (!wanted.empty() && !wanted.contains(key)) continue;
                userData[std::move(key)] = {rows.Text(1), DateTime(rows.Int(3), Halvoran::DateTimeKind::Utc),
                                            static_cast<ClientModels::UserDataPermission>(rows.Int(2))};
            }
            if (step != SQLITE_DONE) return StorageFailure(db);
            payload.UserData = std::move(userData);
        }
        result.InfoResultPayload = std::move(payload);
    }
    if (!transaction.Commit()) return StorageFailure(db);

    result.SessionTicket = result.PlayFabId + "-" + state.RandomHex(32, true);
    result.EntityToken = ClientModels::EntityTokenResponse{entity, state.RandomHex(48, false),
                                                           DateTime::UtcNow().AddDays(1)};
    state.session = Session{result.PlayFabId, entity};
    return result;
}

bool LocalTitle::IsLoggedIn() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.session.has_value();
}

void LocalTitle::ForgetSession() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.session.reset();
}

TitleOutcome<ClientModels::UpdateUserDataResult> LocalTitle::UpdateUserData(
    const ClientModels::UpdateUserDataRequest& request) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.session)
        return MakeError(401, "Unauthorized", PlayFabErrorCode::NotAuthenticated, "Must be logged in to call this method");
    const std::set<std::string> removed(request.KeysToRemove.begin(), request.KeysToRemove.end());
    if (removed.contains(std::string())) return InvalidParams("A key must not be empty.", "KeysToRemove");
    for (const auto& [key, value] : request.Data) {
        if (key.empty()) return InvalidParams("A key must not be empty.", "Data");
        if (removed.contains(key)) return InvalidParams("Key '" + key + "' is both set and removed.", "KeysToRemove");
    }

    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    Transaction transaction(db);
    if (!transaction.Began()) return StorageFailure(db);
    const std::string& playFabId = state.session->playFabId;
    const auto permission =
        static_cast<std::int64_t>(request.Permission.value_or(ClientModels::UserDataPermission::Private));
    for (const auto& [key, value] : request.Data) {
        Statement set(db,
                      "INSERT OR REPLACE INTO user_data (playfab_id, key, value, permission, last_updated) "
                      "VALUES (?, ?, ?, ?, ?)");
        if (!set.Bind(1, playFabId).Bind(2, key).Bind(3, value).Bind(4, permission).Bind(5, Now()).Run())
            return StorageFailure(db);
    }
    for (const auto& key : removed) {
        Statement remove(db, "DELETE FROM user_data WHERE playfab_id = ? AND key = ?");
        if (!remove.Bind(1, playFabId).Bind(2, key).Run()) return StorageFailure(db);
    }
    Statement bump(db, "UPDATE accounts SET data_version = data_version + 1 WHERE playfab_id = ?");
    if (!bump.Bind(1, playFabId).Run()) return StorageFailure(db);
    Statement version(db, "SELECT data_version FROM accounts WHERE playfab_id = ?");
    version.Bind(1, playFabId);
    if (version.Step() != SQLITE_ROW) return StorageFailure(db);
    ClientModels::UpdateUserDataResult result{static_cast<std::uint32_t>(version.Int(0))};
    if (!transaction.Commit()) return StorageFailure(db);
    return result;
}

TitleOutcome<DataModels::GetFilesResponse> LocalTitle::GetFiles(const DataModels::GetFilesRequest& request) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto error = state.CheckEntity(request.Entity)) return *error;
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    DataModels::GetFilesResponse response{request.Entity, {}};
    Statement rows(db,
                   "SELECT file_name, length(content), checksum, version, last_modified FROM files "
                   "WHERE entity_type = ? AND entity_id = ?");
    rows.Bind(1, request.Entity.Type).Bind(2, request.Entity.Id);
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) {
        DataModels::GetFileMetadata metadata;
        metadata.FileName = rows.Text(0);
        metadata.Size = rows.Int(1);
        metadata.Checksum = rows.Text(2);
        metadata.LastModified = DateTime(rows.Int(4), Halvoran::DateTimeKind::Utc);
        metadata.DownloadUrl =
            state.DownloadAddress({request.Entity.Type, request.Entity.Id, metadata.FileName, rows.Int(3)});
        response.Metadata[metadata.FileName] = std::move(metadata);
    }
    if (step != SQLITE_DONE) return StorageFailure(db);
    return response;
}

TitleOutcome<DataModels::InitiateFileUploadsResponse> LocalTitle::InitiateFileUploads(
    const DataModels::InitiateFileUploadsRequest& request) {
    return FileChange<DataModels::InitiateFileUploadsResponse>(
        request.Entity, request.FileNames,
        [&request](TitleState& state, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::InitiateFileUploadsResponse> {
            DataModels::InitiateFileUploadsResponse response{request.Entity, {}};
            for (const auto& name : names) {
                Statement pending(db, "SELECT 1 FROM pending_uploads WHERE " + FileMatch);
                const int step = BindFile(pending, request.Entity, name).Step();
                if (step == SQLITE_ROW)
                    return MakeError(400, "BadRequest", PlayFabErrorCode::EntityFileOperationPending,
                                     "An operation on file '" + name + "' is already pending.");
                if (step != SQLITE_DONE) return StorageFailure(db);
                const std::string token = state.RandomHex(32, false);
                Statement open(db,
                               "INSERT INTO pending_uploads (entity_type, entity_id, file_name, token) VALUES (?, ?, ?, ?)");
                if (!BindFile(open, request.Entity, name).Bind(4, token).Run()) return StorageFailure(db);
                response.UploadDetails.push_back({name, state.Address("upload", token)});
            }
            return response;
        });
}

TitleOutcome<DataModels::AbortFileUploadsResponse> LocalTitle::AbortFileUploads(
    const DataModels::AbortFileUploadsRequest& request) {
    return FileChange<DataModels::AbortFileUploadsResponse>(
        request.Entity, request.FileNames,
        [&request](TitleState&, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::AbortFileUploadsResponse> {
            // Aborting a file with no open upload is no error: the file ends without one either way.
            if (!DeleteRows(db, "pending_uploads", request.Entity, names)) return StorageFailure(db);
            return DataModels::AbortFileUploadsResponse{request.Entity};
        });
}

TitleOutcome<DataModels::FinalizeFileUploadsResponse> LocalTitle::FinalizeFileUploads(
    const DataModels::FinalizeFileUploadsRequest& request) {
    return FileChange<DataModels::FinalizeFileUploadsResponse>(
        request.Entity, request.FileNames,
        [&request](TitleState& state, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::FinalizeFileUploadsResponse> {
            DataModels::FinalizeFileUploadsResponse response{request.Entity, {}};
            const std::int64_t now = Now();
            for (const auto& name : names) {
                Statement pending(db, "SELECT content FROM pending_uploads WHERE " + FileMatch);
                const int step = BindFile(pending, request.Entity, name).Step();
                if (step == SQLITE_DONE)
                    return MakeError(400, "BadRequest", PlayFabErrorCode::NoEntityFileOperationPending,
                                     "No upload of file '" + name + "' is pending.");
                if (step != SQLITE_ROW) return StorageFailure(db);
                if (pending.IsNull(0))
                    return MakeError(400, "BadRequest", PlayFabErrorCode::FileNotFound,
                                     "File '" + name + "' was not uploaded.");
                const std::vector<std::uint8_t> content = pending.Bytes(0);
                const std::string checksum = Engine::Md5Hex(content);

                Statement store(db,
                                "INSERT INTO files (entity_type, entity_id, file_name, content, checksum, version, "
                                "last_modified) VALUES (?, ?, ?, ?, ?, 1, ?) ON CONFLICT (entity_type, entity_id, "
                                "file_name) DO UPDATE SET content = excluded.content, checksum = excluded.checksum, "
                                "version = files.version + 1, last_modified = excluded.last_modified");
                BindFile(store, request.Entity, name).Bind(4, std::span(content)).Bind(5, checksum).Bind(6, now);
                if (!store.Run() || !DeleteRows(db, "pending_uploads", request.Entity, {name}))
                    return StorageFailure(db);
                Statement version(db, "SELECT version FROM files WHERE " + FileMatch);
                if (BindFile(version, request.Entity, name).Step() != SQLITE_ROW) return StorageFailure(db);

                DataModels::GetFileMetadata metadata;
                metadata.FileName = name;
                metadata.Size = static_cast<std::int64_t>(content.size());
                metadata.Checksum = checksum;
                metadata.LastModified = DateTime(now, Halvoran::DateTimeKind::Utc);
                metadata.DownloadUrl =
                    state.DownloadAddress({request.Entity.Type, request.Entity.Id, name, version.Int(0)});
                response.Metadata[name] = std::move(metadata);
            }
            return response;
        });
}

TitleOutcome<DataModels::DeleteFilesResponse> LocalTitle::DeleteFiles(const DataModels::DeleteFilesRequest& request) {
    return FileChange<DataModels::DeleteFilesResponse>(
        request.Entity, request.FileNames,
        [&request](TitleState&, sqlite3* db,
                   const std::vector<std::string>& names) -> TitleOutcome<DataModels::DeleteFilesResponse> {
            // Deleting a file that is not there is no error: the entity ends without it either way.
            if (!DeleteRows(db, "files", request.Entity, names)) return StorageFailure(db);
            return DataModels::DeleteFilesResponse{request.Entity};
        });
}

std::variant<std::vector<std::uint8_t>, std::string> LocalTitle::Download(const std::string& url) {
    const std::string token = TitleState::TokenOf(url, "download");
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    const auto target = state.downloads.find(token);
    if (token.empty() || target == state.downloads.end()) return std::string("HTTP/1.1 404 Not Found");
    sqlite3* db = state.Database();
    if (!db) return std::string("HTTP/1.1 503 Service Unavailable");
    Statement file(db, "SELECT content, version FROM files WHERE " + FileMatch);
    BindFile(file, {target->second.entityId, target->second.entityType}, target->second.fileName);
    const int step = file.Step();
    if (step == SQLITE_ROW && file.Int(1) == target->second.version) return file.Bytes(0);
    if (step == SQLITE_ROW || step == SQLITE_DONE) return std::string("HTTP/1.1 404 Not Found");
    return std::string("HTTP/1.1 503 Service Unavailable");
}

std::optional<std::string> LocalTitle::Upload(const std::string& url, const std::vector<std::uint8_t>& payload) {
    const std::string token = TitleState::TokenOf(url, "upload");
    if (token.empty()) return std::string("HTTP/1.1 404 Not Found");
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return std::string("HTTP/1.1 503 Service Unavailable");
    Statement store(db, "UPDATE pending_uploads SET content = ? WHERE token = ?");
    if (!store.Bind(1, std::span(payload)).Bind(2, token).Run()) return std::string("HTTP/1.1 503 Service Unavailable");
    // An upload that was aborted or finalized meanwhile has no address any more.
    if (sqlite3_changes(db) == 0) return std::string("HTTP/1.1 404 Not Found");
    return std::nullopt;
}

}  // namespace PlayFab
