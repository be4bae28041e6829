/*
 * Sets up matches against a generated bot and records the terms their result is later paid from.
 * ReachableVenue decides whether a player may use a venue, and the row it returns is what
 * StartBotMatch takes. StartBotMatch first settles a leftover match, then fills a new one from the
 * venue row, saves both of the player's records and answers with EmptyMatchData's fields filled
 * in. Both records are changed in place, so the caller must have loaded them for the same player.
 */
#include "server/matchmaking/BotMatches.h"

#include <algorithm>
#include <random>

#include "server/economy/PlayerRecords.h"
#include "server/matchmaking/MatchResults.h"
#include "server/title/TitleStorage.h"

namespace Server::Matchmaking {

namespace {

using json = nlohmann::json;

// 0001-01-01 to 1970-01-01 in ticks: the match's time stamp is in Unix seconds.
constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

json Participant(const std::string& id, const std::string& name, const std::string& avatarId, bool isPremium,
                 bool isFemaleAvatar, bool isBot, int trophies) {
    return json{{"id", id},
                {"name", name},
                {"avatarId", avatarId},
                {"isPremium", isPremium},
                {"isFemaleAvatar", isFemaleAvatar},
                {"isBot", isBot},
                {"Trophies", trophies},
                {"customData", ""}};
}

// A field that is absent or not a text gives an empty name, so the match still starts without a
// set.
std::string EquippedSet(ITitleStore& store, const std::string& playerId) {
    const json inventory = Economy::LoadRecord(store, playerId, Economy::InventoryRecordKey);
    const auto found = inventory.find("equippedSet");
    return found != inventory.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The bot is drawn from the match's own random id, so the draw needs no generator of its own
// and the same match always has the same bot.
json DrawBot(const MatchmakingTable& settings, const std::string& matchId, int playerTrophies) {
    // One generator serves every draw below, so their order is part of the result: adding or
    // moving a draw changes the ones after it for the same match id.
    std::seed_seq seed(matchId.begin(), matchId.end());
    std::mt19937 random(seed);
    // A negative spread would put the distribution's lower bound above its upper one, which the
    // standard does not allow, so it counts as 0.
    const int spread = std::max(settings.botTrophySpread, 0);
    // With 30 trophies and a spread of 50 the draw runs from -20 to 80, and a result below 0
    // becomes 0.
    const int trophies = std::max(0, playerTrophies + std::uniform_int_distribution<int>(-spread, spread)(random));
    const std::string name =
        settings.botNames.empty()
            ? std::string("Bot")
            : settings.botNames[std::uniform_int_distribution<std::size_t>(0, settings.botNames.size() - 1)(random)];
    // Avatars are numbered from 0 to botAvatars - 1; a count of 0 or less still leaves the valid
    // range 0 to 0.
    const int avatar = std::uniform_int_distribution<int>(0, std::max(settings.botAvatars, 1) - 1)(random);
    const bool female = std::bernoulli_distribution(0.5)(random);
    return Participant("bot-" + matchId.substr(0, 16), name, std::to_string(avatar), false, female, true, trophies);
}

}  // namespace

const VenueRow* ReachableVenue(const MatchmakingTable& settings, const MatchmakingUserRecord& record, int venueId) {
    // The number is a position in the venue table and is not compared with the row's own venueId.
    if (venueId < 0 || static_cast<std::size_t>(venueId) >= settings.venues.size()) return nullptr;
    const auto index = static_cast<std::size_t>(venueId);
    const VenueRow& venue = settings.venues[index];
    // A record from before the venues (no progress yet) is judged by its trophies alone.
    const bool unlocked = (index < record.venuesProgress.size() && record.venuesProgress[index].unlocked) ||
                          record.totalTrophies >= venue.requiredTrophies;
    // The pointer leads into settings, so the tables must be kept alive while it is used.
    return unlocked ? &venue : nullptr;
}

json EmptyMatchData() {
    return json{{"queueId", ""},       {"region", ""},          {"matchId", ""},        {"timestamp", 0},
                {"error", ""},         {"players", json::array()}, {"trophies", json::array()},
                {"tokens", json::array()}, {"softCurrency", json::array()}, {"customData", ""},
                {"matchVenueId", 0},   {"matchArenaId", 0}};
}

json StartBotMatch(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                   MatchmakingTitleRecord& titleRecord, const TitleTables& tables, const VenueRow& venue,
                   const std::string& queueId, const std::string& region) {
    const MatchmakingTable& settings = tables.matchmaking;
    const Ticks now = store.Now();
    // This must come before the new match is assigned, because FinishMatch reads and clears the
    // match held in the record. The loss is then already in totalTrophies when the bot is drawn
    // from it.
    if (!record.matchInProgressData.IsEmpty() &&
        now - titleRecord.matchRecordedAt >= static_cast<Ticks>(settings.minMatchSeconds) * TicksPerSecond)
        FinishMatch(store, playerId, record, tables, Place::Loss);

    MatchInProgress match;
    match.matchId = TitleStorage::TitleState::SecretHex(32);
    const bool premium = IsPremiumActive(store, playerId);
    const json player = Participant(playerId, "", "0", premium, false, false, record.totalTrophies);
    const json bot = DrawBot(settings, match.matchId, record.totalTrophies);
    match.playersIds = {playerId, bot["id"].get<std::string>()};
    // Position 0 is the win and position 1 the loss, the order in which FinishMatch picks the
    // change.
    match.trophies = {venue.winTrophies, venue.lossTrophies};
    match.tokens = venue.tokensPerPlace;
    match.usedSet = EquippedSet(store, playerId);
    match.softCurrency = {venue.winCurrencyPrize.empty() ? 0 : venue.winCurrencyPrize[0], 0};
    match.matchVenueId = venue.venueId;
    match.matchArenaId = venue.venueId;

    record.matchInProgressData = match;
    // ReportMatchResult measures the minimum match time from this moment, so it is set together
    // with the match.
    titleRecord.matchRecordedAt = now;
    SaveUserRecord(store, playerId, record);
    SaveTitleRecord(store, playerId, titleRecord);

    json data = EmptyMatchData();
    data["queueId"] = queueId;
    data["region"] = region;
    data["matchId"] = match.matchId;
    data["timestamp"] = (now - UnixEpochTicks) / TicksPerSecond;
    data["players"] = json::array({player, bot});
    data["trophies"] = match.trophies;
    data["tokens"] = match.tokens;
    data["softCurrency"] = match.softCurrency;
    data["matchVenueId"] = match.matchVenueId;
    data["matchArenaId"] = match.matchArenaId;
    return data;
}

}  // namespace Server::Matchmaking
