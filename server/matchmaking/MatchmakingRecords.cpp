/*
 * Turns the player's matchmaking records into JSON and back, and loads and saves them in the title
 * store under two separate keys. nlohmann finds the to_json and from_json pairs by
 * argument-dependent lookup, so converting a whole record also converts the venues, match and
 * tickets nested in it. Writing puts out each field except a poll time that was never set. Reading
 * starts from a default-made record and overwrites just what the stored JSON holds. A record is
 * saved whole, so a change means load, edit, save.
 */
#include "server/matchmaking/MatchmakingRecords.h"

#include "server/economy/PlayerRecords.h"

namespace Server::Matchmaking {

namespace {

using json = nlohmann::json;

// A field that is missing or null reads as its default; one of another type fails the call
// (nlohmann's type_error, which the host answers as a failed function).
template <typename T>
void ReadField(const json& in, const char* key, T& value) {
    const auto found = in.find(key);
    // The null test is needed because get_to throws on null for a number, a string or a vector.
    // Without a usable value the member keeps what it held, which is the struct's initializer when
    // the record was just made.
    if (found != in.end() && !found->is_null()) found->get_to(value);
}

// Stored data that is an array, a string or null reads as an empty record instead of failing. The
// result refers either to the argument or to the static object, so it stays valid as long as the
// argument does.
const json& ObjectOrEmpty(const json& in) {
    static const json empty = json::object();
    return in.is_object() ? in : empty;
}

}  // namespace

void to_json(json& out, const VenueProgress& value) {
    out = json{{"venueId", value.venueId}, {"userTrophies", value.userTrophies}, {"unlocked", value.unlocked}};
}

void from_json(const json& in, VenueProgress& value) {
    const json& object = ObjectOrEmpty(in);
    ReadField(object, "venueId", value.venueId);
    ReadField(object, "userTrophies", value.userTrophies);
    ReadField(object, "unlocked", value.unlocked);
}

void to_json(json& out, const MatchInProgress& value) {
    out = json{{"matchId", value.matchId},           {"playersIds", value.playersIds},
               {"trophies", value.trophies},         {"tokens", value.tokens},
               {"usedSet", value.usedSet},           {"softCurrency", value.softCurrency},
               {"matchVenueId", value.matchVenueId}, {"matchArenaId", value.matchArenaId}};
}

void from_json(const json& in, MatchInProgress& value) {
    const json& object = ObjectOrEmpty(in);
    ReadField(object, "matchId", value.matchId);
    ReadField(object, "playersIds", value.playersIds);
    ReadField(object, "trophies", value.trophies);
    ReadField(object, "tokens", value.tokens);
    ReadField(object, "usedSet", value.usedSet);
    ReadField(object, "softCurrency", value.softCurrency);
    ReadField(object, "matchVenueId", value.matchVenueId);
    ReadField(object, "matchArenaId", value.matchArenaId);
}

void to_json(json& out, const MatchmakingUserRecord& value) {
    out = json{{"totalTrophies", value.totalTrophies},
               {"venuesProgress", value.venuesProgress},
               {"matchInProgressData", value.matchInProgressData}};
}

void from_json(const json& in, MatchmakingUserRecord& value) {
    const json& object = ObjectOrEmpty(in);
    ReadField(object, "totalTrophies", value.totalTrophies);
    ReadField(object, "venuesProgress", value.venuesProgress);
    ReadField(object, "matchInProgressData", value.matchInProgressData);
}

void to_json(json& out, const TicketRecord& value) {
    out = json{{"ticketId", value.ticketId},   {"queueId", value.queueId}, {"venueId", value.venueId},
               {"createdAt", value.createdAt}, {"status", value.status},   {"matchData", value.matchData}};
    // The key is left out while the ticket has not been polled, so the absence survives a save and
    // a load.
    if (value.lastPollAt) out["lastPollAt"] = *value.lastPollAt;
}

void from_json(const json& in, TicketRecord& value) {
    const json& object = ObjectOrEmpty(in);
    ReadField(object, "ticketId", value.ticketId);
    ReadField(object, "queueId", value.queueId);
    ReadField(object, "venueId", value.venueId);
    ReadField(object, "createdAt", value.createdAt);
    ReadField(object, "status", value.status);
    // Read by hand because the member is optional: the value is taken as Ticks and then assigned,
    // and a missing or null key leaves it unset.
    if (const auto found = object.find("lastPollAt"); found != object.end() && !found->is_null())
        value.lastPollAt = found->get<Ticks>();
    // Copied as raw JSON with no null test, since null is itself a meaning here: not matched yet.
    if (const auto found = object.find("matchData"); found != object.end()) value.matchData = *found;
}

void to_json(json& out, const MatchmakingTitleRecord& value) {
    out = json{{"matchRecordedAt", value.matchRecordedAt}, {"tickets", value.tickets}};
}

void from_json(const json& in, MatchmakingTitleRecord& value) {
    const json& object = ObjectOrEmpty(in);
    ReadField(object, "matchRecordedAt", value.matchRecordedAt);
    ReadField(object, "tickets", value.tickets);
}

// An empty stored object gives zero trophies, no venues and a match whose IsEmpty() is true.
MatchmakingUserRecord LoadUserRecord(ITitleStore& store, const std::string& playerId) {
    return Economy::LoadRecord(store, playerId, UserRecordKey).get<MatchmakingUserRecord>();
}

MatchmakingTitleRecord LoadTitleRecord(ITitleStore& store, const std::string& playerId) {
    return Economy::LoadRecord(store, playerId, TitleRecordKey).get<MatchmakingTitleRecord>();
}

// The parentheses matter: json{record} would pick nlohmann's initializer-list constructor and can
// wrap the record in a one-element array.
void SaveUserRecord(ITitleStore& store, const std::string& playerId, const MatchmakingUserRecord& record) {
    Economy::SaveRecord(store, playerId, UserRecordKey, json(record));
}

void SaveTitleRecord(ITitleStore& store, const std::string& playerId, const MatchmakingTitleRecord& record) {
    Economy::SaveRecord(store, playerId, TitleRecordKey, json(record));
}

}  // namespace Server::Matchmaking
