#pragma once

#include <sqlite3.h>

#include <string>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/api/CloudScriptModels.h"
#include "server/title/Title.h"

namespace Server {

// The title's store for its cloud functions, over the title's SQLite database. It adds tables of
// its own (the server-owned records, the merges); the accounts, user data, files and link
// conflicts are the title's. The caller holds the title's lock for the store's life, so a call's
// transaction is the only one on the database.
class SqliteTitleStore final : public ITitleStore {
public:
    explicit SqliteTitleStore(sqlite3* db);

    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() noexcept override;

    std::string TitleId() const override;
    Ticks Now() const override;
    MaintenanceMode Maintenance() const override;
    bool DebugFunctionsEnabled() const override;
    std::shared_ptr<const TitleTables> Tables() override;

    bool AccountExists(const std::string& playerId) override;
    std::uint32_t UserDataVersion(const std::string& playerId) override;

    std::optional<std::string> GetRecord(const std::string& playerId, const std::string& key) override;
    void PutRecord(const std::string& playerId, const std::string& key, const std::string& value) override;
    void PutDefaultRecord(const std::string& playerId, const std::string& key, const std::string& value) override;
    void RemoveRecord(const std::string& playerId, const std::string& key) override;
    std::vector<std::string> RecordKeys(const std::string& playerId) override;
    bool HasPlayedRecords(const std::string& playerId) override;

    std::optional<std::int64_t> GetBalance(const std::string& playerId, const std::string& code) override;
    void SetBalance(const std::string& playerId, const std::string& code, std::int64_t balance) override;

    bool TakeTurn(const std::string& playerId, const std::string& function, Ticks spacing) override;

    void SetStatistic(const std::string& playerId, const std::string& statistic, std::int64_t value) override;
    std::optional<std::int64_t> GetStatistic(const std::string& playerId, const std::string& statistic) override;
    std::vector<StatisticEntry> StatisticPage(const std::string& statistic, const std::string& country, int start,
                                              int count) override;
    std::optional<int> StatisticPosition(const std::string& statistic, const std::string& country,
                                         const std::string& playerId) override;
    std::int64_t TakeCounter(const std::string& name) override;

    PublicProfile GetPublicProfile(const std::string& playerId) override;
    void SetDisplayName(const std::string& playerId, const std::string& displayName) override;
    void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) override;

    std::optional<LinkConflictRecord> FindLinkConflict(const std::string& callerId,
                                                               const std::string& otherAccountId,
                                                               Ticks notBefore) override;
    std::optional<AccountMergeRecord> FindMerge(const std::string& fromAccountId,
                                                        const std::string& toAccountId) override;
    void RecordMerge(const AccountMergeRecord& merge) override;
    void MoveTitleState(const std::string& fromAccountId, const std::string& toAccountId) override;

    // The host every call of the title goes through, with all the title's functions.
    static FunctionHost& Host();

    // The title's side of ExecuteFunction: runs the function for the player of the ticket's
    // session (none when the ticket names no session, which the host refuses).
    static TitleOutcome<PlayFab::CloudScriptModels::ExecuteFunctionResult> ExecuteFunction(
        const std::string& ticket, const PlayFab::CloudScriptModels::ExecuteFunctionRequest& request);

    // The title's PlayFab calls that are no cloud function (a matchmaking ticket's cancel): a host
    // of their own, so that ExecuteFunction never reaches them, and run as the functions are.
    static FunctionHost& CallHost();
    // Runs one of them for the player of the ticket's session: its result's JSON text, or its error.
    static TitleOutcome<std::string> ExecuteCall(const std::string& ticket, const std::string& call,
                                                 const std::string& parameterJson);

private:
    const std::shared_ptr<const TitleTables>& CachedTables() const;
    void Exec(const char* sql);
    // The clause that keeps one country's entries (parameters ?8 and ?9); empty for every country.
    std::string CountryFilter(const std::string& country) const;
    void Fail() const;
    void WriteRecord(const std::string& playerId, const std::string& key, const std::string& value, bool isDefault);

    sqlite3* db_;
    bool inTransaction_ = false;
    mutable std::shared_ptr<const TitleTables> tables_;
};

}  // namespace Server
