#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Testing {

// A title kept in memory, for the tests of the host and its functions. A transaction is a copy
// of the state taken at its start and put back at a rollback, so a test sees exactly what a
// call kept.
class FakeTitleStore : public ITitleStore {
public:
    struct Record {
        std::string Value;
        bool IsDefault = false;
        friend bool operator==(const Record&, const Record&) = default;
    };
    struct Account {
        std::uint32_t UserDataVersion = 0;
        std::map<std::string, std::string> UserData;
        std::map<std::string, Record> Records;
        std::map<std::string, std::int64_t> Balances;
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct Data {
        std::map<std::string, Account> Accounts;
        std::vector<LinkConflictRecord> Conflicts;
        std::vector<AccountMergeRecord> Merges;
    };

    Data State;
    // The turns taken at limited functions, outside the transactions as the title keeps them.
    std::map<std::pair<std::string, std::string>, Ticks> Turns;
    std::string Title = "LOCAL";
    Ticks Clock = 638'000'000'000'000'000;
    MaintenanceMode MaintenanceSwitch = MaintenanceMode::Off;
    bool DebugSwitch = false;
    // The title's tables; empty unless the test gives some (TestSupport's economy tables).
    std::shared_ptr<const TitleTables> TablesNow = std::make_shared<TitleTables>();
    // Commits fail with TitleStoreError (a full disk).
    bool FailCommit = false;

    int Begun = 0;
    int Committed = 0;
    int RolledBack = 0;
    bool InTransaction() const { return snapshot_.has_value(); }

    void AddAccount(const std::string& id) { State.Accounts[id]; }

    void BeginTransaction() override {
        if (snapshot_) throw TitleStoreError("a transaction is open already");
        snapshot_ = State;
        ++Begun;
    }
    void CommitTransaction() override {
        if (FailCommit) throw TitleStoreError("commit failed");
        snapshot_.reset();
        ++Committed;
    }
    void RollbackTransaction() noexcept override {
        if (snapshot_) State = std::move(*snapshot_);
        snapshot_.reset();
        ++RolledBack;
    }

    std::string TitleId() const override { return Title; }
    Ticks Now() const override { return Clock; }
    MaintenanceMode Maintenance() const override { return MaintenanceSwitch; }
    bool DebugFunctionsEnabled() const override { return DebugSwitch; }
    std::shared_ptr<const TitleTables> Tables() override { return TablesNow; }

    bool AccountExists(const std::string& playerId) override { return State.Accounts.contains(playerId); }
    std::uint32_t UserDataVersion(const std::string& playerId) override {
        const auto found = State.Accounts.find(playerId);
        return found == State.Accounts.end() ? 0 : found->second.UserDataVersion;
    }

    std::optional<std::string> GetRecord(const std::string& playerId, const std::string& key) override {
        const Account* account = Find(playerId);
        if (!account) return std::nullopt;
        const auto found = account->Records.find(key);
        if (found == account->Records.end()) return std::nullopt;
        return found->second.Value;
    }
    void PutRecord(const std::string& playerId, const std::string& key, const std::string& value) override {
        State.Accounts[playerId].Records[key] = {value, false};
    }
    void PutDefaultRecord(const std::string& playerId, const std::string& key, const std::string& value) override {
        State.Accounts[playerId].Records[key] = {value, true};
    }
    void RemoveRecord(const std::string& playerId, const std::string& key) override {
        if (auto found = State.Accounts.find(playerId); found != State.Accounts.end()) found->second.Records.erase(key);
    }
    std::vector<std::string> RecordKeys(const std::string& playerId) override {
        std::vector<std::string> keys;
        if (const Account* account = Find(playerId))
            for (const auto& [key, record] : account->Records) keys.push_back(key);
        return keys;
    }
    bool HasPlayedRecords(const std::string& playerId) override {
        if (const Account* account = Find(playerId))
            for (const auto& [key, record] : account->Records)
                if (!record.IsDefault) return true;
        return false;
    }

    std::optional<std::int64_t> GetBalance(const std::string& playerId, const std::string& code) override {
        const Account* account = Find(playerId);
        if (!account) return std::nullopt;
        const auto found = account->Balances.find(code);
        if (found == account->Balances.end()) return std::nullopt;
        return found->second;
    }
    void SetBalance(const std::string& playerId, const std::string& code, std::int64_t balance) override {
        State.Accounts[playerId].Balances[code] = balance;
    }

    bool TakeTurn(const std::string& playerId, const std::string& function, Ticks spacing) override {
        const auto key = std::make_pair(playerId, function);
        const auto last = Turns.find(key);
        if (!TurnIsDue(last == Turns.end() ? std::nullopt : std::optional(last->second), Clock, spacing)) return false;
        Turns[key] = Clock;
        return true;
    }

    std::optional<LinkConflictRecord> FindLinkConflict(const std::string& callerId, const std::string& otherAccountId,
                                                       Ticks notBefore) override {
        std::optional<LinkConflictRecord> latest;
        for (const auto& conflict : State.Conflicts)
            if (conflict.CallerId == callerId && conflict.OtherAccountId == otherAccountId &&
                conflict.RecordedAt >= notBefore && (!latest || conflict.RecordedAt >= latest->RecordedAt))
                latest = conflict;
        return latest;
    }
    std::optional<AccountMergeRecord> FindMerge(const std::string& fromAccountId,
                                                const std::string& toAccountId) override {
        std::optional<AccountMergeRecord> latest;
        for (const auto& merge : State.Merges)
            if (merge.FromAccountId == fromAccountId && merge.ToAccountId == toAccountId) latest = merge;
        return latest;
    }
    void RecordMerge(const AccountMergeRecord& merge) override { State.Merges.push_back(merge); }
    void MoveTitleState(const std::string& fromAccountId, const std::string& toAccountId) override {
        Account& from = State.Accounts.at(fromAccountId);
        Account& to = State.Accounts.at(toAccountId);
        to = std::move(from);
        from = Account{};
    }

private:
    // Reading never creates an account, so AccountExists stays what the test arranged.
    const Account* Find(const std::string& playerId) const {
        const auto found = State.Accounts.find(playerId);
        return found == State.Accounts.end() ? nullptr : &found->second;
    }

    std::optional<Data> snapshot_;
};

}  // namespace Server::Testing
