/*
 * Turns a match's outcome into lasting changes: pass tokens, coins, a chest offer, statistics,
 * league score and trophies. FinishMatch takes the match out of the record, pays from its own copy
 * and ends in SetTotalTrophies, which saves the user record. SetTotalTrophies also serves a direct
 * trophy change and brings venue unlocks, the leaderboard and the profile's maximum into line. The
 * profile is loaded and saved anew around each change, so no step writes back an older copy.
 */
#include "server/matchmaking/MatchResults.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "server/battlepass/BattlePassFunctions.h"
#include "server/chests/AdChests.h"
#include "server/economy/EconomyRules.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/Wallet.h"
#include "server/leaderboards/Leaderboards.h"
#include "server/league/League.h"

namespace Server::Matchmaking {

namespace {

using json = nlohmann::json;

// Takes the wide type so that the sum can be formed before it is limited: 10 trophies and a change
// of -25 arrive as -15 and are stored as 0.
int ClampTrophies(long long total) {
    return static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
}

// An absent or non-integer field counts as 0, so a profile without counters simply starts
// counting.
int IntField(const json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The profile is shared with the wallet's spending figures: only the match statistics change,
// every other field stays as stored.
void UpdateProfile(ITitleStore& store, const std::string& playerId, const auto& change) {
    json profile = Economy::LoadRecord(store, playerId, Economy::ProfileRecordKey);
    change(profile);
    Economy::SaveRecord(store, playerId, Economy::ProfileRecordKey, profile);
}

// With a streak and a best of 3, a win makes both 4; a loss after that sets the streak to 0 and
// leaves the best at 4.
void CountResult(json& profile, Place place) {
    const char* counter = place == Place::Win ? "matchesWon" : place == Place::Loss ? "matchesLost" : "matchesDraw";
    profile[counter] = IntField(profile, counter) + 1;
    // A loss and a draw both end a run of wins.
    const int streak = place == Place::Win ? IntField(profile, "currentWinStreak") + 1 : 0;
    profile["currentWinStreak"] = streak;
    profile["bestWinStreak"] = std::max(IntField(profile, "bestWinStreak"), streak);
}

// The pass's bonus on a win's coins while premium.
// The source of the coins a won match pays.
constexpr std::string_view RewardSource = "matchmaking";

}  // namespace

// Reads the stored flag and checks no end time itself, so whatever ends the premium must have
// updated the record first.
bool IsPremiumActive(ITitleStore& store, const std::string& playerId) {
    const json pass = Economy::LoadRecord(store, playerId, "battlePassUserData");
    const auto found = pass.find("isPremiumActive");
    return found != pass.end() && found->is_boolean() && found->get<bool>();
}

MatchmakingUserRecord NewUserRecord(const MatchmakingTable& settings) {
    MatchmakingUserRecord record;
    for (const VenueRow& venue : settings.venues)
        record.venuesProgress.push_back({venue.venueId, 0, venue.requiredTrophies <= 0});
    return record;
}

void SetTotalTrophies(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                      const MatchmakingTable& settings, long long total) {
    record.totalTrophies = ClampTrophies(total);
    // One entry per venue of the table, in its order; a venue once unlocked stays so.
    std::vector<VenueProgress> progress;
    for (std::size_t index = 0; index < settings.venues.size(); ++index) {
        const VenueRow& venue = settings.venues[index];
        // Earlier unlocks are carried over by position, not by venueId, so reordering the table's
        // rows would hand them to other venues.
        const bool before = index < record.venuesProgress.size() && record.venuesProgress[index].unlocked;
        progress.push_back({venue.venueId, record.totalTrophies, before || record.totalTrophies >= venue.requiredTrophies});
    }
    record.venuesProgress = std::move(progress);
    // Coming from FinishMatch, this save is also what stores that the match is over.
    SaveUserRecord(store, playerId, record);
    Leaderboards::SetTrophies(store, playerId, record.totalTrophies);
    UpdateProfile(store, playerId, [&](json& profile) {
        profile["maxTrophies"] = std::max(IntField(profile, "maxTrophies"), record.totalTrophies);
    });
}

void FinishMatch(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                 const TitleTables& tables, Place place) {
    // The copy is needed because the next line empties the record's match while the steps below
    // still read it.
    const MatchInProgress match = record.matchInProgressData;
    record.matchInProgressData = {};
    // First, so that a season that ended takes the premium bonus away before the coins are paid.
    BattlePass::AddMatchTokens(store, playerId, tables, place == Place::Win, match.tokens);
    long long change = 0;
    if (place != Place::Draw) {
        // The recorded value is added with its sign: with {30, -20} a win gives 30, a loss -20 and
        // a draw 0.
        const std::size_t index = place == Place::Win ? 0 : 1;
        if (index < match.trophies.size()) change = match.trophies[index];
    }
    if (place == Place::Win && !match.softCurrency.empty() && match.softCurrency[0] > 0) {
        Economy::RewardData coins;
        coins.rewardType = Economy::RewardTypeCurrency;
        coins.name = Economy::SoftCurrency;
        coins.count = Economy::Rules::WinCoins(match.softCurrency[0], IsPremiumActive(store, playerId),
                                               tables.premiumCurrencyBonus);
        Economy::GrantRewards(store, playerId, {coins}, RewardSource);
    }
    if (place == Place::Win) AdChests::OfferVictoryChest(store, playerId, tables);
    UpdateProfile(store, playerId, [&](json& profile) { CountResult(profile, place); });
    // The league gets the change before the floor at 0: a player with 10 trophies who loses 20
    // passes on -20, though his total falls by only 10.
    League::AddScore(store, playerId, tables, change);
    SetTotalTrophies(store, playerId, record, tables.matchmaking, static_cast<long long>(record.totalTrophies) + change);
}

}  // namespace Server::Matchmaking
