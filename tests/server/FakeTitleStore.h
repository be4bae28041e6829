/*
 * Implements the title store on ordinary maps, with its state and switches public so that a test
 * can arrange and inspect them directly. Writes go straight into the state, and beginning a
 * transaction copies that state aside: a commit drops the copy and a rollback moves it back.
 * Turns, the clock, the tables and the switches lie outside the copied state, so a rollback leaves
 * them alone. Leaderboards are not stored in order but ranked anew for each query. There is no
 * locking, so one instance must not be used from several threads at once.
 */
#pragma once

#include <algorithm>
#include <cstddef>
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
        // Set by PutDefaultRecord and cleared by PutRecord, so a default that is written over
        // counts as played from then on.
        bool IsDefault = false;
        friend bool operator==(const Record&, const Record&) = default;
    };
    struct Account {
        std::uint32_t UserDataVersion = 0;
        std::map<std::string, std::string> UserData;
        std::map<std::string, Record> Records;
        std::map<std::string, std::int64_t> Balances;
        PublicProfile Profile;
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct Statistic {
        std::int64_t Value = 0;
        // A running number, not a time: it tells which of two equal values was reached first. Zero
        // means that the entry has never been set.
        std::int64_t Reached = 0;
    };
    // Everything a rollback restores. A new field belongs here if a transaction has to cover it.
    struct Data {
        std::map<std::string, Account> Accounts;
        // statistic -> player -> entry.
        std::map<std::string, std::map<std::string, Statistic>> Statistics;
        std::map<std::string, std::int64_t> Counters;
        std::vector<LinkConflictRecord> Conflicts;
        std::vector<AccountMergeRecord> Merges;
    };

    Data State;
    // The turns taken at limited functions, outside the transactions as the title keeps them.
    std::map<std::pair<std::string, std::string>, Ticks> Turns;
    std::string Title = "LOCAL";
    // Stands still unless the test changes it, so spacings between turns are exact.
    Ticks Clock = 638'000'000'000'000'000;
    MaintenanceMode MaintenanceSwitch = MaintenanceMode::Off;
    bool DebugSwitch = false;
    // The title's tables; empty unless the test gives some (TestSupport's economy tables).
    std::shared_ptr<const TitleTables> TablesNow = std::make_shared<TitleTables>();
    // Commits fail with TitleStoreError (a full disk).
    bool FailCommit = false;

    int Begun = 0;
    int Committed = 0;
    // Counts calls, including those made with no transaction open.
    int RolledBack = 0;
    bool InTransaction() const { return snapshot_.has_value(); }

    // Indexing creates the empty account and leaves an existing one as it is.
    void AddAccount(const std::string& id) { State.Accounts[id]; }

    void BeginTransaction() override {
        // Transactions do not nest; a second copy would overwrite the state that the first one has
        // to restore.
        if (snapshot_) throw TitleStoreError("a transaction is open already");
        snapshot_ = State;
        ++Begun;
    }
    void CommitTransaction() override {
        // Throws before the copy is dropped, so the transaction stays open and the caller can
        // still roll back.
        if (FailCommit) throw TitleStoreError("commit failed");
        snapshot_.reset();
        ++Committed;
    }
    void RollbackTransaction() noexcept override {
        if (snapshot_) State = std::move(*snapshot_);
        // A moved-from optional still holds a value, so without the reset the transaction would
        // seem open.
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
        // An unknown player gives 0, the same as an account whose version was never raised.
        return found == State.Accounts.end() ? 0 : found->second.UserDataVersion;
    }

    // An unknown player and a missing key both give nothing.
    std::optional<std::string> GetRecord(const std::string& playerId, const std::string& key) override {
        const Account* account = Find(playerId);
        if (!account) return std::nullopt;
        const auto found = account->Records.find(key);
        if (found == account->Records.end()) return std::nullopt;
        return found->second.Value;
    }
    void PutRecord(const std::string& playerId, const std::string& key, const std::string& value) override {
        // Creates the account if there is none, unlike the reading methods.
        State.Accounts[playerId].Records[key] = {value, false};
    }
    void PutDefaultRecord(const std::string& playerId, const std::string& key, const std::string& value) override {
        State.Accounts[playerId].Records[key] = {value, true};
    }
    void RemoveRecord(const std::string& playerId, const std::string& key) override {
        // Looks the account up instead of indexing, so removing from an unknown player creates
        // nothing.
        if (auto found = State.Accounts.find(playerId); found != State.Accounts.end()) found->second.Records.erase(key);
    }
    // Keys come in the map's sorted order; an unknown player gives an empty list.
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

    // Only a granted turn stores the time, so refused attempts do not push the next turn back. A
    // granted turn survives a rollback of the call that took it.
    bool TakeTurn(const std::string& playerId, const std::string& function, Ticks spacing) override {
        const auto key = std::make_pair(playerId, function);
        const auto last = Turns.find(key);
        if (!TurnIsDue(last == Turns.end() ? std::nullopt : std::optional(last->second), Clock, spacing)) return false;
        Turns[key] = Clock;
        return true;
    }

    void SetStatistic(const std::string& playerId, const std::string& statistic, std::int64_t value) override {
        auto& entry = State.Statistics[statistic][playerId];
        // Setting the same value again keeps the old number and with it the place among ties. If A
        // and then B reach 10, they hold numbers 1 and 2, and A stays ahead after sending 10
        // again. The check on Reached lets a first value of 0 through, which would otherwise look
        // unchanged.
        if (entry.Reached != 0 && entry.Value == value) return;
        // The counter starts at 0, so adding 1 keeps 0 free for entries never set.
        entry = {value, TakeCounter("statistics.reached") + 1};
    }
    std::optional<std::int64_t> GetStatistic(const std::string& playerId, const std::string& statistic) override {
        const auto board = State.Statistics.find(statistic);
        if (board == State.Statistics.end()) return std::nullopt;
        const auto found = board->second.find(playerId);
        if (found == board->second.end()) return std::nullopt;
        return found->second.Value;
    }
    // The start is a zero-based rank. With five entries, start 3 and count 10 give the last two; a
    // start past the end gives an empty page.
    std::vector<StatisticEntry> StatisticPage(const std::string& statistic, const std::string& country, int start,
                                              int count) override {
        const auto ranked = Ranked(statistic, country);
        std::vector<StatisticEntry> page;
        for (std::size_t index = static_cast<std::size_t>(start);
             index < ranked.size() && page.size() < static_cast<std::size_t>(count); ++index)
            page.push_back(ranked[index]);
        return page;
    }
    // Zero-based, and relative to the country when one is given; nothing for a player who is not
    // on that list.
    std::optional<int> StatisticPosition(const std::string& statistic, const std::string& country,
                                         const std::string& playerId) override {
        const auto ranked = Ranked(statistic, country);
        for (std::size_t index = 0; index < ranked.size(); ++index)
            if (ranked[index].PlayerId == playerId) return static_cast<int>(index);
        return std::nullopt;
    }
    // Returns the value before the increment, so the first call gives 0. A rollback takes the
    // increment back too.
    std::int64_t TakeCounter(const std::string& name) override { return State.Counters[name]++; }

    PublicProfile GetPublicProfile(const std::string& playerId) override {
        PublicProfile profile;
        if (const Account* account = Find(playerId)) profile = account->Profile;
        // The default country is filled into the returned copy and never stored, so a change of
        // tables shows at once.
        if (profile.Country.empty()) profile.Country = TablesNow->profile.defaultCountry;
        return profile;
    }
    void SetDisplayName(const std::string& playerId, const std::string& displayName) override {
        State.Accounts[playerId].Profile.DisplayName = displayName;
    }
    void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) override {
        State.Accounts[playerId].Profile.AvatarUrl = avatarUrl;
    }

    // The newest matching record wins, with notBefore itself included. At equal times the one
    // added later is taken.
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
        // Merges carry on to the end of the list, so the last one recorded for the pair is
        // returned.
        for (const auto& merge : State.Merges)
            if (merge.FromAccountId == fromAccountId && merge.ToAccountId == toAccountId) latest = merge;
        return latest;
    }
    void RecordMerge(const AccountMergeRecord& merge) override { State.Merges.push_back(merge); }
    // Both accounts must exist, otherwise at() throws std::out_of_range. The target's account is
    // replaced as a whole, not combined with the source. Statistics are kept by player outside the
    // accounts and stay where they are.
    void MoveTitleState(const std::string& fromAccountId, const std::string& toAccountId) override {
        Account& from = State.Accounts.at(fromAccountId);
        Account& to = State.Accounts.at(toAccountId);
        to = std::move(from);
        // A moved-from account has no defined contents, so it is set back to an empty one; the
        // source still exists afterwards.
        from = Account{};
    }

private:
    // An empty country means all players. The filter reads the public profile, so a player without
    // a country is listed under the default one.
    std::vector<StatisticEntry> Ranked(const std::string& statistic, const std::string& country) {
        std::vector<std::pair<Statistic, std::string>> entries;
        if (const auto board = State.Statistics.find(statistic); board != State.Statistics.end())
            for (const auto& [player, entry] : board->second)
                if (country.empty() || GetPublicProfile(player).Country == country) entries.emplace_back(entry, player);
        // Higher values come first, and equal values go to whoever reached them earlier.
        // SetStatistic hands out distinct numbers, so the order does not depend on the sort being
        // stable.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.first.Value != b.first.Value ? a.first.Value > b.first.Value : a.first.Reached < b.first.Reached;
        });
        std::vector<StatisticEntry> ranked;
        for (const auto& [entry, player] : entries) ranked.push_back({player, entry.Value});
        return ranked;
    }

    // Reading never creates an account, so AccountExists stays what the test arranged.
    const Account* Find(const std::string& playerId) const {
        const auto found = State.Accounts.find(playerId);
        return found == State.Accounts.end() ? nullptr : &found->second;
    }

    // Holds a value exactly while a transaction is open.
    std::optional<Data> snapshot_;
};

}  // namespace Server::Testing
