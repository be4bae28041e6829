/*
 * Runs the title's cloud functions and calls for one player at a time, over SQLite.
 * ExecuteFunction and ExecuteCall both go through RunForSession, which takes the title's lock,
 * turns the ticket into a player id, builds a store for that one call and lets a FunctionHost run
 * the named function against it. The store's methods each prepare a statement, bind its values and
 * step it: no row becomes an empty answer, and a storage error ends in Fail, which throws
 * TitleStoreError. The tables in Schema are created by BeginTransaction, so methods that touch
 * them count on a transaction having been begun on this database before.
 */
#include "server/title/SqliteTitleStore.h"

#include <chrono>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "server/TitleFunctions.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace Server {

using TitleStorage::Statement;

namespace {

// Server-owned records live in their own table: UpdateUserData writes only user_data, so a
// client can never write its own state.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS server_records (
    playfab_id TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    is_default INTEGER NOT NULL,
    last_updated INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, key));
CREATE TABLE IF NOT EXISTS account_merges (
    from_id TEXT NOT NULL,
    to_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    merged_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS account_merges_by_pair ON account_merges (from_id, to_id, merged_at);
CREATE TABLE IF NOT EXISTS player_statistics (
    statistic TEXT NOT NULL,
    playfab_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (statistic, playfab_id));
CREATE INDEX IF NOT EXISTS player_statistics_by_rank ON player_statistics (statistic, value DESC, reached);
CREATE TABLE IF NOT EXISTS title_counters (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL);
)sql";

}  // namespace

// The connection is borrowed: the class closes nothing, so the handle must outlive the store.
SqliteTitleStore::SqliteTitleStore(sqlite3* db) : db_(db) {}

// Throws on every path, and callers rely on that by going on without a return of their own. The
// text comes from the connection's latest error, so call this before another statement runs on it;
// a null handle gets a fixed text instead.
void SqliteTitleStore::Fail() const {
    throw TitleStoreError(std::string("The title's storage failed: ") + (db_ ? sqlite3_errmsg(db_) : "not open"));
}

void SqliteTitleStore::Exec(const char* sql) {
    if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

// The schema runs first and outside the transaction, so a rollback of the call does not take the
// tables away again; IF NOT EXISTS makes repeating it harmless. BEGIN IMMEDIATE claims the write
// lock at once, so a call does not read first and then find at its first write that another
// connection holds it. The flag is set last: after a failed begin there is nothing to roll back.
void SqliteTitleStore::BeginTransaction() {
    Exec(Schema);
    Exec("BEGIN IMMEDIATE");
    inTransaction_ = true;
}

// When COMMIT fails, Exec throws before the flag is cleared, so a following RollbackTransaction
// still ends the transaction.
void SqliteTitleStore::CommitTransaction() {
    Exec("COMMIT");
    inTransaction_ = false;
}

// Calls sqlite3_exec directly and ignores its result, because Exec throws and an exception leaving
// a noexcept method would end the process. Without an open transaction it sends nothing, so
// calling it twice is harmless.
void SqliteTitleStore::RollbackTransaction() noexcept {
    if (inTransaction_ && db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
}

std::string SqliteTitleStore::TitleId() const { return Title::TitleId(); }

Ticks SqliteTitleStore::Now() const { return TitleStorage::Now(); }

MaintenanceMode SqliteTitleStore::Maintenance() const {
    switch (TitleSwitches::GetMaintenance()) {
        case TitleSwitches::Maintenance::Off:
            return MaintenanceMode::Off;
        case TitleSwitches::Maintenance::ApiRequestsDisabled:
            return MaintenanceMode::ApiRequestsDisabled;
        case TitleSwitches::Maintenance::NotAuthorizedByTitle:
            return MaintenanceMode::NotAuthorizedByTitle;
    }
    // Reached only by a value outside the three cases above, which counts as no maintenance.
    return MaintenanceMode::Off;
}

// The seed may ship a title with its debug functions on (a development build's); the switch turns
// them on for one run.
bool SqliteTitleStore::DebugFunctionsEnabled() const {
    // The switch is asked first, so the tables are not loaded for this question when it is on.
    return TitleSwitches::DebugFunctionsEnabled() || CachedTables()->debugFunctionsByDefault;
}

// Hands out a shared pointer of its own, so the caller may keep the tables after the store is
// gone.
std::shared_ptr<const TitleTables> SqliteTitleStore::Tables() { return CachedTables(); }

// Const methods such as GetPublicProfile need the tables too, which is why the cached pointer is
// mutable. The reference returned is to the store's member and lasts no longer than the store.
const std::shared_ptr<const TitleTables>& SqliteTitleStore::CachedTables() const {
    // Read once per store, which lives for one call: a call sees one set of tables throughout.
    if (!tables_) tables_ = TitleTables::Current();
    return tables_;
}

// A currency the player has no row for gives nullopt, which differs from a stored balance of 0.
std::optional<std::int64_t> SqliteTitleStore::GetBalance(const std::string& playerId, const std::string& code) {
    Statement find(db_, "SELECT balance FROM user_currencies WHERE playfab_id = ? AND code = ?");
    const int step = find.Bind(1, playerId).Bind(2, code).Step();
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail();
    return find.Int(0);
}

// Writes an absolute amount, not a change: to spend 30 of 100 the caller reads 100 and sets 70,
// both in one transaction. The amount is stored as given, so limits are the caller's to keep.
void SqliteTitleStore::SetBalance(const std::string& playerId, const std::string& code, std::int64_t balance) {
    Statement put(db_, "INSERT OR REPLACE INTO user_currencies (playfab_id, code, balance) VALUES (?, ?, ?)");
    if (!put.Bind(1, playerId).Bind(2, code).Bind(3, balance).Run()) Fail();
}

bool SqliteTitleStore::AccountExists(const std::string& playerId) {
    Statement find(db_, "SELECT 1 FROM accounts WHERE playfab_id = ?");
    const int step = find.Bind(1, playerId).Step();
    // A step that is neither a row nor the end is a storage error; it must not pass for a missing
    // account.
    if (step != SQLITE_ROW && step != SQLITE_DONE) Fail();
    return step == SQLITE_ROW;
}

// An account that does not exist gives 0, as does one emptied by MoveTitleState; AccountExists
// tells them apart.
std::uint32_t SqliteTitleStore::UserDataVersion(const std::string& playerId) {
    Statement find(db_, "SELECT data_version FROM accounts WHERE playfab_id = ?");
    const int step = find.Bind(1, playerId).Step();
    if (step == SQLITE_DONE) return 0;
    if (step != SQLITE_ROW) Fail();
    return static_cast<std::uint32_t>(find.Int(0));
}

std::optional<std::string> SqliteTitleStore::GetRecord(const std::string& playerId, const std::string& key) {
    Statement find(db_, "SELECT value FROM server_records WHERE playfab_id = ? AND key = ?");
    const int step = find.Bind(1, playerId).Bind(2, key).Step();
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail();
    return find.Text(0);
}

// Replaces the whole row, the default mark included: a played write over a default record clears
// the mark, and a default write over a played one sets it again. HasPlayedRecords reads that mark.
void SqliteTitleStore::WriteRecord(const std::string& playerId, const std::string& key,
                                          const std::string& value, bool isDefault) {
    Statement put(db_,
                  "INSERT OR REPLACE INTO server_records (playfab_id, key, value, is_default, last_updated) "
                  "VALUES (?, ?, ?, ?, ?)");
    if (!put.Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, std::int64_t{isDefault ? 1 : 0}).Bind(5, Now()).Run())
        Fail();
}

// The record counts as played from here on, even if its value equals the default.
void SqliteTitleStore::PutRecord(const std::string& playerId, const std::string& key, const std::string& value) {
    WriteRecord(playerId, key, value, false);
}

// Records written only this way leave HasPlayedRecords false, so a freshly prepared player still
// looks unplayed.
void SqliteTitleStore::PutDefaultRecord(const std::string& playerId, const std::string& key,
                                               const std::string& value) {
    WriteRecord(playerId, key, value, true);
}

// Deleting a key that is not there matches no row, which SQLite does not treat as an error.
void SqliteTitleStore::RemoveRecord(const std::string& playerId, const std::string& key) {
    Statement remove(db_, "DELETE FROM server_records WHERE playfab_id = ? AND key = ?");
    if (!remove.Bind(1, playerId).Bind(2, key).Run()) Fail();
}

std::vector<std::string> SqliteTitleStore::RecordKeys(const std::string& playerId) {
    Statement rows(db_, "SELECT key FROM server_records WHERE playfab_id = ? ORDER BY key");
    rows.Bind(1, playerId);
    std::vector<std::string> keys;
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) keys.push_back(rows.Text(0));
    // The loop stops at the end of the rows and on an error alike; without this check a broken
    // read would return a shortened list as if it were complete.
    if (step != SQLITE_DONE) Fail();
    return keys;
}

// One record not marked as default is enough. A player without records, or with defaults only,
// gives false.
bool SqliteTitleStore::HasPlayedRecords(const std::string& playerId) {
    Statement find(db_, "SELECT 1 FROM server_records WHERE playfab_id = ? AND is_default = 0 LIMIT 1");
    const int step = find.Bind(1, playerId).Step();
    if (step != SQLITE_ROW && step != SQLITE_DONE) Fail();
    return step == SQLITE_ROW;
}

// The times of the last turns are kept in the title's shared state in memory, not in the database,
// so rolling back a call does not give its turn back.
bool SqliteTitleStore::TakeTurn(const std::string& playerId, const std::string& function, Ticks spacing) {
    // The title's lock is held for the store's life, so the turns need no lock of their own.
    auto& turns = TitleStorage::State().turns;
    const auto key = std::make_pair(playerId, function);
    const auto last = turns.find(key);
    const Ticks now = Now();
    // A first call has no earlier time and passes nullopt. A refused call returns before the time
    // is stored, so repeated attempts do not push the next turn further away.
    if (!TurnIsDue(last == turns.end() ? std::nullopt : std::optional(last->second), now, spacing)) return false;
    turns[key] = now;
    return true;
}

void SqliteTitleStore::SetStatistic(const std::string& playerId, const std::string& statistic, std::int64_t value) {
    // Writing the same value again must not take a new counter number. If A reached 50 with number
    // 3 and B with number 4, a rewrite would give A number 5 and drop it behind B. A missing entry
    // equals no value, so a first 0 is still stored.
    if (GetStatistic(playerId, statistic) == value) return;
    // The counter orders equal values by who reached them first, whatever the clock says.
    const std::int64_t reached = TakeCounter("statistics.reached");
    Statement put(db_,
                  "INSERT OR REPLACE INTO player_statistics (statistic, playfab_id, value, reached) VALUES (?, ?, ?, ?)");
    if (!put.Bind(1, statistic).Bind(2, playerId).Bind(3, value).Bind(4, reached).Run()) Fail();
}

std::optional<std::int64_t> SqliteTitleStore::GetStatistic(const std::string& playerId, const std::string& statistic) {
    Statement find(db_, "SELECT value FROM player_statistics WHERE statistic = ? AND playfab_id = ?");
    const int step = find.Bind(1, statistic).Bind(2, playerId).Step();
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail();
    return find.Int(0);
}

// A country's board is its players' entries; an account without a country is of the default one.
std::string SqliteTitleStore::CountryFilter(const std::string& country) const {
    // The clause needs the outer query to name player_statistics s. It uses the high numbers ?8
    // and ?9 to stay clear of the queries' own ?1 to ?3. For an empty country neither parameter is
    // in the SQL, and binding one would be an error, so callers bind them only when a country is
    // given.
    return country.empty() ? std::string()
                           : " AND coalesce((SELECT c.country FROM player_countries c WHERE c.playfab_id = s.playfab_id), "
                             "?9) = ?8";
}

// Higher values come first, and equal values in the order they were reached. The start is counted
// from 0: with values 90, 70, 70, 50, start 1 and count 2 give the two 70s. A start past the end
// gives an empty page.
std::vector<StatisticEntry> SqliteTitleStore::StatisticPage(const std::string& statistic, const std::string& country,
                                                            int start, int count) {
    Statement rows(db_, "SELECT s.playfab_id, s.value FROM player_statistics s WHERE s.statistic = ?1" +
                            CountryFilter(country) + " ORDER BY s.value DESC, s.reached LIMIT ?2 OFFSET ?3");
    rows.Bind(1, statistic).Bind(2, std::int64_t{count}).Bind(3, std::int64_t{start});
    if (!country.empty()) rows.Bind(8, country).Bind(9, CachedTables()->profile.defaultCountry);
    std::vector<StatisticEntry> page;
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) page.push_back({rows.Text(0), rows.Int(1)});
    if (step != SQLITE_DONE) Fail();
    return page;
}

// Counts the entries ahead of the player, so the first place is 0 and the result matches
// StatisticPage's start. With 90, then 70 reached at 2 and 70 reached at 5, the last has two ahead
// and gets 2. The comparison here and the ORDER BY there must stay in step. A player without an
// entry, or of another country than the one asked for, gives nullopt.
std::optional<int> SqliteTitleStore::StatisticPosition(const std::string& statistic, const std::string& country,
                                                       const std::string& playerId) {
    Statement own(db_,
                  "SELECT s.value, s.reached FROM player_statistics s WHERE s.statistic = ?1 AND s.playfab_id = ?2" +
                      CountryFilter(country));
    own.Bind(1, statistic).Bind(2, playerId);
    if (!country.empty()) own.Bind(8, country).Bind(9, CachedTables()->profile.defaultCountry);
    const int step = own.Step();
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail();
    Statement ahead(db_,
                    "SELECT count(*) FROM player_statistics s WHERE s.statistic = ?1 AND (s.value > ?2 OR "
                    "(s.value = ?2 AND s.reached < ?3))" +
                        CountryFilter(country));
    // The player's value and number are read from the first statement while it still stands on its
    // row, so it must not be stepped again before this.
    ahead.Bind(1, statistic).Bind(2, own.Int(0)).Bind(3, own.Int(1));
    if (!country.empty()) ahead.Bind(8, country).Bind(9, CachedTables()->profile.defaultCountry);
    if (ahead.Step() != SQLITE_ROW) Fail();
    return static_cast<int>(ahead.Int(0));
}

// Gives the number before the increment: a new name is inserted as 1 and returns 0, the next call
// raises it to 2 and returns 1. The counter is a database row, so a rolled back transaction also
// takes back the numbers it used.
std::int64_t SqliteTitleStore::TakeCounter(const std::string& name) {
    Statement take(db_,
                   "INSERT INTO title_counters (name, value) VALUES (?, 1) "
                   "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value - 1");
    if (take.Bind(1, name).Step() != SQLITE_ROW) Fail();
    // The column is copied before the second Step, which leaves the row and must find the
    // statement finished.
    const std::int64_t before = take.Int(0);
    if (take.Step() != SQLITE_DONE) Fail();
    return before;
}

PublicProfile SqliteTitleStore::GetPublicProfile(const std::string& playerId) {
    // A select of scalar subqueries yields exactly one row even for an unknown player, so anything
    // but a row is a failure. Name and picture fall back to empty text in SQL; the country stays
    // null there because its default comes from the title's tables.
    Statement find(db_,
                   "SELECT coalesce((SELECT display_name FROM player_profiles WHERE playfab_id = ?1), ''), "
                   "coalesce((SELECT avatar_url FROM player_profiles WHERE playfab_id = ?1), ''), "
                   "(SELECT country FROM player_countries WHERE playfab_id = ?1)");
    if (find.Bind(1, playerId).Step() != SQLITE_ROW) Fail();
    PublicProfile profile{find.Text(0), find.Text(1), find.IsNull(2) ? CachedTables()->profile.defaultCountry : find.Text(2)};
    return profile;
}

void SqliteTitleStore::SetDisplayName(const std::string& playerId, const std::string& displayName) {
    // An upsert and not INSERT OR REPLACE, which would delete the old row and lose the avatar_url
    // beside the name. SetAvatarUrl keeps the display name in the same way.
    Statement put(db_,
                  "INSERT INTO player_profiles (playfab_id, display_name, avatar_url) VALUES (?1, ?2, '') "
                  "ON CONFLICT (playfab_id) DO UPDATE SET display_name = excluded.display_name");
    if (!put.Bind(1, playerId).Bind(2, displayName).Run()) Fail();
}

void SqliteTitleStore::SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) {
    Statement put(db_,
                  "INSERT INTO player_profiles (playfab_id, display_name, avatar_url) VALUES (?1, '', ?2) "
                  "ON CONFLICT (playfab_id) DO UPDATE SET avatar_url = excluded.avatar_url");
    if (!put.Bind(1, playerId).Bind(2, avatarUrl).Run()) Fail();
}

std::optional<LinkConflictRecord> SqliteTitleStore::FindLinkConflict(const std::string& callerId,
                                                                                    const std::string& otherAccountId,
                                                                                    Ticks notBefore) {
    // The helper reports failure apart from its result, so a storage error throws while a search
    // without a match gives nullopt.
    const auto [ok, conflict] = TitleStorage::FindLinkConflict(db_, callerId, otherAccountId, notBefore);
    if (!ok) Fail();
    if (!conflict) return std::nullopt;
    return LinkConflictRecord{conflict->callerId, conflict->otherAccountId,
                                      std::string(Title::IdentityKindName(conflict->kind)), conflict->identity,
                                      conflict->recordedAt};
}

std::optional<AccountMergeRecord> SqliteTitleStore::FindMerge(const std::string& fromAccountId,
                                                                            const std::string& toAccountId) {
    // Finds the latest merge in this direction only; one from the second account to the first does
    // not count. Of two merges with the same time, rowid picks the one inserted later.
    Statement find(db_,
                   "SELECT reason, merged_at FROM account_merges WHERE from_id = ? AND to_id = ? "
                   "ORDER BY merged_at DESC, rowid DESC LIMIT 1");
    const int step = find.Bind(1, fromAccountId).Bind(2, toAccountId).Step();
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail();
    return AccountMergeRecord{fromAccountId, toAccountId, find.Text(0), find.Int(1)};
}

// Adds a row each time, since the pair's index is not unique; FindMerge then returns the newest.
void SqliteTitleStore::RecordMerge(const AccountMergeRecord& merge) {
    Statement insert(db_, "INSERT INTO account_merges (from_id, to_id, reason, merged_at) VALUES (?, ?, ?, ?)");
    if (!insert.Bind(1, merge.FromAccountId).Bind(2, merge.ToAccountId).Bind(3, merge.Reason).Bind(4, merge.MergedAt).Run())
        Fail();
}

// Makes the target account hold the source's state in place of its own. This takes many statements
// and a failure throws midway, so it has to run inside a transaction that the caller rolls back.
// The two ids must differ, because the target's rows are deleted before the source's are moved.
void SqliteTitleStore::MoveTitleState(const std::string& fromAccountId, const std::string& toAccountId) {
    auto entityOf = [this](const std::string& playerId) {
        Statement find(db_, "SELECT entity_id FROM accounts WHERE playfab_id = ?");
        if (find.Bind(1, playerId).Step() != SQLITE_ROW) Fail();
        return find.Text(0);
    };
    // Both entities are looked up before the first change, so a missing account stops the move
    // with nothing touched.
    const std::string fromEntity = entityOf(fromAccountId);
    const std::string toEntity = entityOf(toAccountId);
    // Binds the values to ?1, ?2 and so on in list order. Table names cannot be bound as
    // parameters, so they are joined into the SQL from the fixed list below.
    auto run = [this](const std::string& sql, std::initializer_list<std::string_view> values) {
        Statement statement(db_, sql);
        int index = 1;
        for (const std::string_view value : values) statement.Bind(index++, value);
        if (!statement.Run()) Fail();
    };

    // The player's game, table by table: what the target held goes, the source's takes its place.
    for (const char* table : {"user_data", "server_records", "user_currencies", "player_profiles", "player_tags",
                              "player_countries", "player_statistics"}) {
        // The delete has to come first: in server_records, for one, a key held by both accounts
        // would break the primary key when the source's row takes the target's id.
        run(std::string("DELETE FROM ") + table + " WHERE playfab_id = ?1", {toAccountId});
        run(std::string("UPDATE ") + table + " SET playfab_id = ?1 WHERE playfab_id = ?2", {toAccountId, fromAccountId});
    }
    // The version follows the user data it counts, and is copied before the source is reset:
    // source 12 and target 5 become target 12 and source 0.
    run("UPDATE accounts SET data_version = (SELECT data_version FROM accounts WHERE playfab_id = ?2) "
        "WHERE playfab_id = ?1",
        {toAccountId, fromAccountId});
    run("UPDATE accounts SET data_version = 0 WHERE playfab_id = ?1", {fromAccountId});
    // The old device id would otherwise still log in to the emptied account and start over there.
    if (!TitleStorage::MoveIdentities(db_, fromAccountId, toAccountId)) Fail();

    // Entity files move with their entity; uploads still open on either side are abandoned.
    const std::string entityType(Title::PlayerEntityType);
    for (const std::string& entity : {fromEntity, toEntity}) {
        Statement abandon(db_, "DELETE FROM pending_uploads WHERE entity_type = ? AND entity_id = ?");
        if (!abandon.Bind(1, entityType).Bind(2, entity).Run()) Fail();
    }
    // The target's own files go before the source's are given its entity id, so the two sets do
    // not mix.
    Statement clear(db_, "DELETE FROM files WHERE entity_type = ? AND entity_id = ?");
    if (!clear.Bind(1, entityType).Bind(2, toEntity).Run()) Fail();
    Statement move(db_, "UPDATE files SET entity_id = ? WHERE entity_type = ? AND entity_id = ?");
    if (!move.Bind(1, toEntity).Bind(2, entityType).Bind(3, fromEntity).Run()) Fail();
}

// The static flag makes registration run once, on first use. RunForSession's callers ask for the
// host before the lock is taken, so this leans on C++ initializing local statics once even when
// threads arrive together. The comma expression turns the registering call into a value for the
// flag.
FunctionHost& SqliteTitleStore::Host() {
    static FunctionHost host;
    static const bool registered = (RegisterTitleFunctions(host), true);
    static_cast<void>(registered);
    return host;
}

// Filled by RegisterTitleCalls alone, so a name known here is not looked up by ExecuteFunction,
// which uses Host.
FunctionHost& SqliteTitleStore::CallHost() {
    static FunctionHost host;
    static const bool registered = (RegisterTitleCalls(host), true);
    static_cast<void>(registered);
    return host;
}

namespace {

TitleOutcome<std::string> RunForSession(FunctionHost& host, const std::string& ticket, const std::string& name,
                                        const std::string& parameterJson) {
    using namespace TitleStorage;
    TitleState& state = State();
    // Taken before the session and the database are read and held until the outcome is built. The
    // store is declared later, so it is destroyed before the lock is released.
    std::lock_guard lock(state.mutex);
    // The caller is the player of the ticket's session, whatever the parameters say; without a
    // session the host refuses the call (after maintenance, which every caller is told first).
    const Session* session = state.SessionOf(ticket);
    const std::string playerId = session ? session->playFabId : std::string();
    sqlite3* db = state.Database();
    if (!db) return StorageFailure(db);
    // A fresh store per call means fresh cached tables and no transaction left over from an
    // earlier one.
    SqliteTitleStore store(db);
    auto outcome = host.Execute(store, playerId, name, parameterJson);
    // The host's own error becomes a PlayFab error with the same status, code and message, so
    // callers see one kind of failure.
    if (const auto* error = std::get_if<FunctionError>(&outcome))
        return MakeError(error->HttpCode, error->HttpStatus, static_cast<PlayFabErrorCode>(error->Code), error->Message);
    return std::move(std::get<std::string>(outcome));
}

}  // namespace

TitleOutcome<std::string> SqliteTitleStore::ExecuteCall(const std::string& ticket, const std::string& call,
                                                        const std::string& parameterJson) {
    return RunForSession(CallHost(), ticket, call, parameterJson);
}

TitleOutcome<PlayFab::CloudScriptModels::ExecuteFunctionResult> SqliteTitleStore::ExecuteFunction(
    const std::string& ticket, const PlayFab::CloudScriptModels::ExecuteFunctionRequest& request) {
    // The clock starts before the title's lock is requested, so the reported time includes waiting
    // for other calls. The cast to milliseconds drops fractions: 2.9 ms is reported as 2.
    const auto started = std::chrono::steady_clock::now();
    auto outcome = RunForSession(Host(), ticket, request.FunctionName, request.FunctionParameter);
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    PlayFab::CloudScriptModels::ExecuteFunctionResult result;
    result.FunctionName = request.FunctionName;
    result.FunctionResult = std::move(std::get<std::string>(outcome));
    result.ExecutionTimeMilliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    return result;
}

}  // namespace Server
