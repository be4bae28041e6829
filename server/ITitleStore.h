#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The title's server side: the cloud functions a player's device calls and the state they keep.
// Nothing here knows how it is reached (in process by the PlayFab stand-in, or later over HTTP)
// nor how the title is stored; a handler sees the title only through ITitleStore.
namespace Server {

struct TitleTables;

// The title's clock counts 100 ns ticks since 0001-01-01 UTC, as the client's date-times do, so a
// time the server answers needs no conversion on the device.
using Ticks = std::int64_t;
inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;

// What the title answers every call with while it is down for maintenance.
enum class MaintenanceMode {
    Off,
    // The title's API is switched off (PlayFab's APIRequestsDisabledForTitle, 1295).
    ApiRequestsDisabled,
    // The title refuses its players (PlayFab's NotAuthorizedByTitle, 1191).
    NotAuthorizedByTitle,
};

// A link the title refused because another account holds the identity (1012/1184), recorded only
// when the caller had proved the identity; it is what allows the caller to merge into the holder.
struct LinkConflictRecord {
    std::string CallerId;
    std::string OtherAccountId;
    // "AndroidDeviceId", "GooglePlayGames", "GoogleAccount": the identity's kind as the title names it.
    std::string IdentityKind;
    std::string Identity;
    Ticks RecordedAt = 0;
};

// An account merge the title carried out, kept so that a repeat after a lost answer changes nothing.
struct AccountMergeRecord {
    std::string FromAccountId;
    std::string ToAccountId;
    std::string Reason;
    Ticks MergedAt = 0;
};

// Whether a player whose last turn at a limited function was at `last` (none: never) may take
// one at `now`. A turn ahead of `now` is from before the clock was set back and counts as none,
// so a clock set back never locks a player out.
inline bool TurnIsDue(std::optional<Ticks> last, Ticks now, Ticks spacing) {
    return !last || now < *last || now - *last >= spacing;
}

// One player's value of a ranked statistic (a board's trophies, a league group's score).
struct StatisticEntry {
    std::string PlayerId;
    std::int64_t Value = 0;
};

// What every player may see of another: the name and avatar he chose, and the country the title
// keeps for his account.
struct PublicProfile {
    std::string DisplayName;
    std::string AvatarUrl;
    std::string Country;
    friend bool operator==(const PublicProfile&, const PublicProfile&) = default;
};

// The store failed (a full disk, a broken file): the call is refused as a whole.
class TitleStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a handler may read and change of the title. Every operation but the transaction's own
// runs inside the transaction the host opened for the call; failures throw TitleStoreError, which
// the host turns into a refusal of the call with nothing changed.
class ITitleStore {
public:
    virtual ~ITitleStore() = default;

    // --- The call's transaction (used by the host, not by handlers) ---------------------------
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() noexcept = 0;

    // --- The title ----------------------------------------------------------------------------
    virtual std::string TitleId() const = 0;
    // The one clock of every handler (and of the client's GetTime); tests may set it.
    virtual Ticks Now() const = 0;
    virtual MaintenanceMode Maintenance() const = 0;
    // Debug functions answer only while this is on (off unless a developer switches it on).
    virtual bool DebugFunctionsEnabled() const = 0;
    // The title's tables (rewards, prices, limits); never null, possibly empty.
    virtual std::shared_ptr<const TitleTables> Tables() = 0;

    // --- Accounts -------------------------------------------------------------------------------
    virtual bool AccountExists(const std::string& playerId) = 0;
    // Counts the changes of the player's client-writable user data (UpdateUserData); 0 for an
    // account that never saved any.
    virtual std::uint32_t UserDataVersion(const std::string& playerId) = 0;

    // --- Server-owned records, kept apart from the client-writable user data ------------------
    virtual std::optional<std::string> GetRecord(const std::string& playerId, const std::string& key) = 0;
    // A record the player's play produced (a module's state after a grant, a match, a claim).
    virtual void PutRecord(const std::string& playerId, const std::string& key, const std::string& value) = 0;
    // A record as the title creates it for a new player: an account holding only such records
    // (and no user data) holds no player data.
    virtual void PutDefaultRecord(const std::string& playerId, const std::string& key, const std::string& value) = 0;
    virtual void RemoveRecord(const std::string& playerId, const std::string& key) = 0;
    virtual std::vector<std::string> RecordKeys(const std::string& playerId) = 0;
    // Whether any record of the player was written by PutRecord (changed since its default).
    virtual bool HasPlayedRecords(const std::string& playerId) = 0;

    // --- The wallet: 64-bit balances by currency code ------------------------------------------
    // Nothing when the player never held the code.
    virtual std::optional<std::int64_t> GetBalance(const std::string& playerId, const std::string& code) = 0;
    virtual void SetBalance(const std::string& playerId, const std::string& code, std::int64_t balance) = 0;

    // --- Limits of how often a player may call ------------------------------------------------
    // The player's turn at a function the title limits: true, counting from now, when TurnIsDue;
    // false otherwise. Kept in the title's memory, outside the call's transaction: a call
    // that took its turn and then failed has still had it.
    virtual bool TakeTurn(const std::string& playerId, const std::string& function, Ticks spacing) = 0;

    // --- Rankings across the title's players --------------------------------------------------
    // Sets the player's value of the statistic. A changed value counts as reached after every
    // value reached before it, which is how equal values are ordered.
    virtual void SetStatistic(const std::string& playerId, const std::string& statistic, std::int64_t value) = 0;
    virtual std::optional<std::int64_t> GetStatistic(const std::string& playerId, const std::string& statistic) = 0;
    // At most count entries from the 0-based position start, highest value first, equal values
    // by who reached them first; with a country only the players of that country.
    virtual std::vector<StatisticEntry> StatisticPage(const std::string& statistic, const std::string& country,
                                                      int start, int count) = 0;
    // The player's 0-based position in that ranking; nothing when he holds no value in it.
    virtual std::optional<int> StatisticPosition(const std::string& statistic, const std::string& country,
                                                 const std::string& playerId) = 0;
    // A counter of the title's (the seats of a league's groups): its value before the call, then
    // one more; 0 the first time.
    virtual std::int64_t TakeCounter(const std::string& name) = 0;

    // --- What others see of a player ---------------------------------------------------------
    // An account without a country of its own is of the title's default country.
    virtual PublicProfile GetPublicProfile(const std::string& playerId) = 0;
    virtual void SetDisplayName(const std::string& playerId, const std::string& displayName) = 0;
    virtual void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) = 0;

    // --- Link conflicts and merges --------------------------------------------------------------
    // The latest conflict the caller met with that other account, recorded at notBefore or later.
    virtual std::optional<LinkConflictRecord> FindLinkConflict(const std::string& callerId,
                                                               const std::string& otherAccountId, Ticks notBefore) = 0;
    virtual std::optional<AccountMergeRecord> FindMerge(const std::string& fromAccountId,
                                                        const std::string& toAccountId) = 0;
    virtual void RecordMerge(const AccountMergeRecord& merge) = 0;
    // Moves everything the title keeps of the player (user data and its version, entity files,
    // server-owned records, profile and tags, and the identities he logs in with) from one account
    // to the other, replacing what the target held; the source ends with none and no login reaches
    // it any more. Of each kind of identity the source's replaces the target's: the player keeps
    // reaching his game the way he did. A store that serves several processes holds both accounts
    // for the rest of the transaction.
    virtual void MoveTitleState(const std::string& fromAccountId, const std::string& toAccountId) = 0;
};

}  // namespace Server
