/*
 * Keeps the title's SQLite database and its in-memory session state, and gives the title's rules
 * their shared errors, clock, addresses and row helpers. A rule locks the mutex of State(), checks
 * the ticket with CheckEntity or SessionOf, then asks Database() for the connection, which is
 * opened or reopened on demand. Methods of TitleState take no lock themselves, so the caller must
 * hold it. The free functions that take a connection start no transaction of their own.
 */
#include "server/title/TitleStorage.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <utility>

#include "base/storage/DatabaseAside.h"
#include "server/title/TitleDatabaseCheck.h"
#include "server/title/TitleSwitches.h"

namespace Server::TitleStorage {

namespace {

// Runs on each opening, so every statement must tolerate a table that exists already. For that
// reason a column added here does not reach a file created earlier. No foreign keys are declared:
// rows that belong to one account are tied together only by the code. The table link_conflicts has
// no primary key, so the same refusal may be recorded repeatedly.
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
CREATE TABLE IF NOT EXISTS title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS title_currencies (
    code TEXT PRIMARY KEY,
    initial_deposit INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_currencies (
    playfab_id TEXT NOT NULL,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, code));
CREATE TABLE IF NOT EXISTS title_variants (
    variant TEXT PRIMARY KEY,
    ordinal INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS title_variant_variables (
    variant TEXT NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (variant, name));
CREATE TABLE IF NOT EXISTS player_profiles (
    playfab_id TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    avatar_url TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS player_countries (
    playfab_id TEXT PRIMARY KEY,
    country TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS player_tags (
    playfab_id TEXT NOT NULL,
    tag TEXT NOT NULL,
    PRIMARY KEY (playfab_id, tag));
CREATE TABLE IF NOT EXISTS link_conflicts (
    caller_id TEXT NOT NULL,
    other_id TEXT NOT NULL,
    kind INTEGER NOT NULL,
    identity TEXT NOT NULL,
    recorded_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS link_conflicts_by_pair ON link_conflicts (caller_id, other_id, recorded_at);
CREATE TABLE IF NOT EXISTS pending_uploads (
    entity_type TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    file_name TEXT NOT NULL,
    token TEXT NOT NULL UNIQUE,
    content BLOB,
    PRIMARY KEY (entity_type, entity_id, file_name));
)sql";

}  // namespace

PlayFabError MakeError(int httpCode, std::string httpStatus, PlayFabErrorCode code, std::string message) {
    PlayFabError error;
    error.HttpCode = httpCode;
    error.HttpStatus = std::move(httpStatus);
    error.Error = code;
    error.ErrorMessage = std::move(message);
    return error;
}

// The message goes under the field's name in ErrorDetails, while ErrorMessage stays the same
// general text for every bad parameter.
PlayFabError InvalidParams(std::string message, const std::string& field) {
    auto error = MakeError(400, "BadRequest", PlayFabErrorCode::InvalidParams, "Invalid input parameters");
    error.ErrorDetails[field].push_back(std::move(message));
    return error;
}

// SQLite keeps only the latest error of a connection, so call this before anything else runs on
// it. A null connection is allowed and reads as "not open".
PlayFabError StorageFailure(sqlite3* db) {
    return MakeError(503, "ServiceUnavailable", PlayFabErrorCode::ServiceUnavailable,
                     std::string("The title's storage failed: ") + (db ? sqlite3_errmsg(db) : "not open"));
}

// Returns the same statement so that a caller can chain Run or further Bind calls. The fixed
// positions 1 to 3 hold only while no other placeholder stands before FileMatch in the SQL text.
Statement& BindFile(Statement& statement, const DataModels::EntityKey& entity, std::string_view fileName) {
    return statement.Bind(1, entity.Type).Bind(2, entity.Id).Bind(3, fileName);
}

// May be called repeatedly, and the destructor calls it too. Statements on the connection must be
// finalized first, because sqlite3_close refuses to close a connection that still has some.
void TitleState::Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
    openPath.clear();
}

Title::Place TitleState::CurrentPlace() const { return place ? place() : Title::Place{}; }

sqlite3* TitleState::Database() {
    const std::string path = Title::DatabasePath();
    if (db && openPath == path) return db;
    Close();
    // A folder that cannot be created is not reported here; the steps below then fail to reach the
    // file and the caller gets null.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!KeepDamageAside(path)) return nullptr;
    // SQLite usually hands out a handle even when opening fails, so the failure path has to close
    // it as well.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Close();
        return nullptr;
    }
    // Waits up to 2000 milliseconds for another connection's lock before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    // The tables come all at once or not at all: a crash while a new title creates them must not
    // leave a file that the next opening takes for a damaged one.
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, (std::string("BEGIN IMMEDIATE;") + Schema + "COMMIT;").c_str(), nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        // sqlite3_exec stops at the first failing statement, which can leave the transaction open.
        // When BEGIN itself failed, this rollback has nothing to undo and its error is ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Close();
        return nullptr;
    }
    // Set only after the tables exist, so a failed attempt is tried again in full on the next
    // call.
    openPath = path;
    return db;
}

bool TitleState::KeepDamageAside(const std::string& path) {
    // The player's accounts, identities and data: without any of them every player of the file
    // is lost, which must never happen in silence.
    static constexpr std::string_view Required[] = {"accounts", "identities", "user_data"};
    const DatabaseFinding finding = InspectDatabase(path, Schema, Required);
    // A file that could not be examined stays where it is, and the caller opens nothing.
    if (finding.kind == DatabaseFinding::Kind::Unreachable) return false;
    if (finding.kind == DatabaseFinding::Kind::Sound) return true;
    // Named by when it was found, so that a person who repairs it knows which start met it.
    const std::string found = TitleNow().ToString("yyyyMMdd'T'HHmmss'Z'");
    // Attempt 1 gives the path followed by ".damaged-" and the time; attempt 2 gives the same name
    // with "-2" at its end, so two findings within one second can still have different names.
    const std::string aside = Halvoran::Storage::MoveDatabaseAside(path, [&](int attempt) {
        return path + ".damaged-" + found + (attempt > 1 ? "-" + std::to_string(attempt) : "");
    });
    if (aside.empty()) {
        LogError("Title: the database '" + path + "' is damaged (" + finding.reason +
                 ") and could not be moved aside; the title cannot start.");
        return false;
    }
    LogError("Title: the database '" + path + "' is damaged (" + finding.reason + "); it was moved to '" + aside +
             "' and the title starts afresh without the accounts it held.");
    return true;
}

// The map is ordered by player and then function, and an empty function name sorts before any
// other, so lower_bound lands on the player's first entry. The loop stops at the next player's
// key; erase returns the following entry, which keeps the iterator valid.
void TitleState::ForgetTurns(const std::string& playFabId) {
    auto turn = turns.lower_bound(std::make_pair(playFabId, std::string()));
    while (turn != turns.end() && turn->first.first == playFabId) turn = turns.erase(turn);
}

void TitleState::LogError(const std::string& line) const {
    if (errorLog)
        errorLog(line);
    else
        std::cerr << line << std::endl;
}

// Each 64-bit draw yields up to 16 digits, lowest four bits first: 20 digits take two draws, 16
// from the first and 4 from the second. The engine is the state's own, so TitleRandom::Seed does
// not affect it, and it needs the title's lock.
std::string TitleState::RandomHex(std::size_t digits, bool upper) {
    static constexpr char lower[] = "0123456789abcdef";
    static constexpr char capital[] = "0123456789ABCDEF";
    std::string text;
    while (text.size() < digits) {
        std::uint64_t bits = random();
        for (int i = 0; i < 16 && text.size() < digits; ++i, bits >>= 4) text += (upper ? capital : lower)[bits & 15];
    }
    return text;
}

// Takes eight digits from each 32-bit value, so 32 digits cost four reads of the entropy source.
// It touches no shared state and needs no lock.
std::string TitleState::SecretHex(std::size_t digits) {
    static constexpr char lower[] = "0123456789abcdef";
    std::random_device entropy;
    std::string text;
    while (text.size() < digits) {
        std::uint32_t bits = entropy();
        for (int i = 0; i < 8 && text.size() < digits; ++i, bits >>= 4) text += lower[bits & 15];
    }
    return text;
}

std::string TitleState::Address(std::string_view kind, const std::string& token) const {
    return std::string(Title::AddressScheme) + CurrentPlace().titleId + "/" + std::string(kind) + "/" + token;
}

// The length test also refuses an address that ends right after the prefix, so a non-empty result
// has at least one character. The token is not looked up here: the caller must still find out
// whether it is known.
std::string TitleState::TokenOf(const std::string& url, std::string_view kind) const {
    const std::string prefix = std::string(Title::AddressScheme) + CurrentPlace().titleId + "/" + std::string(kind) + "/";
    if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return {};
    return url.substr(prefix.size());
}

// Every call makes a new token, even for a target that has one already. The address resolves only
// through the downloads map, which lives in memory.
std::string TitleState::DownloadAddress(const DownloadTarget& target) {
    std::string token = SecretHex(32);
    downloads[token] = target;
    return Address("download", token);
}

// An unknown ticket answers 401 before the entity is compared, and a foreign entity answers 403.
// Id and type must both match.
std::optional<PlayFabError> TitleState::CheckEntity(const std::string& ticket,
                                                    const DataModels::EntityKey& entity) const {
    const Session* session = SessionOf(ticket);
    if (!session) return NotLoggedIn();
    if (entity.Id != session->entity.Id || entity.Type != session->entity.Type)
        return MakeError(403, "Forbidden", PlayFabErrorCode::NotAuthorized,
                         "The entity '" + entity.Type + "/" + entity.Id + "' is not the logged-in player's.");
    return std::nullopt;
}

// The pointer leads into the sessions map. Other logins do not move it, but erasing the session
// invalidates it, so use it only while the lock is held.
const Session* TitleState::SessionOf(const std::string& ticket) const {
    if (ticket.empty()) return nullptr;
    const auto found = sessions.find(ticket);
    return found == sessions.end() ? nullptr : &found->second;
}

TitleState& State() {
    static TitleState state;
    return state;
}

// Keeps the order of first appearance: "b", "a", "b" becomes "b", "a". One empty name refuses the
// whole request, even when the other names are good.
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

std::int64_t Now() {
    // Rules call this with the title's lock held; the switches keep a lock of their own.
    return TitleSwitches::Now().Ticks();
}

DateTime TitleNow() { return DateTime(Now(), Halvoran::DateTimeKind::Utc); }

PlayFabError NotLoggedIn() {
    return MakeError(401, "Unauthorized", PlayFabErrorCode::NotAuthenticated, "Must be logged in to call this method");
}

// The kind is stored as its enum number, so renumbering IdentityKind would change the meaning of
// rows already written.
bool RecordLinkConflict(sqlite3* db, const LinkConflict& conflict) {
    Statement insert(db,
                     "INSERT INTO link_conflicts (caller_id, other_id, kind, identity, recorded_at) "
                     "VALUES (?, ?, ?, ?, ?)");
    return insert.Bind(1, conflict.callerId)
        .Bind(2, conflict.otherAccountId)
        .Bind(3, static_cast<std::int64_t>(conflict.kind))
        .Bind(4, conflict.identity)
        .Bind(5, conflict.recordedAt)
        .Run();
}

// The first member tells whether the query worked, the second whether it found something: true
// with no conflict means none was recorded in that time. Conflicts with equal times are settled by
// rowid, the higher one winning.
std::pair<bool, std::optional<LinkConflict>> FindLinkConflict(sqlite3* db, const std::string& callerId,
                                                               const std::string& otherAccountId,
                                                               std::int64_t notBefore) {
    Statement find(db,
                   "SELECT kind, identity, recorded_at FROM link_conflicts "
                   "WHERE caller_id = ? AND other_id = ? AND recorded_at >= ? "
                   "ORDER BY recorded_at DESC, rowid DESC LIMIT 1");
    find.Bind(1, callerId).Bind(2, otherAccountId).Bind(3, notBefore);
    const int step = find.Step();
    if (step == SQLITE_DONE) return {true, std::nullopt};
    if (step != SQLITE_ROW) return {false, std::nullopt};
    return {true, LinkConflict{callerId, otherAccountId, static_cast<Title::IdentityKind>(find.Int(0)),
                               find.Text(1), find.Int(2)}};
}

// The order of these placeholders is the order BindFile fills. The tables files and
// pending_uploads both have the three columns, so one condition serves both.
const std::string FileMatch = "entity_type = ? AND entity_id = ? AND file_name = ?";

// A table name cannot be a bound parameter, so it is joined into the text and must be one of the
// code's own names. On a failure the rows deleted before it stay deleted until the caller rolls
// back.
bool DeleteRows(sqlite3* db, const std::string& table, const DataModels::EntityKey& entity,
                const std::vector<std::string>& names) {
    for (const auto& name : names) {
        Statement remove(db, "DELETE FROM " + table + " WHERE " + FileMatch);
        if (!BindFile(remove, entity, name).Run()) return false;
    }
    return true;
}

}  // namespace Server::TitleStorage
