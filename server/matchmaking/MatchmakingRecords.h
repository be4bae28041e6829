#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ITitleStore.h"

namespace Server::Matchmaking {

// The player's "matchmakingUserData" as the client's matchmaking module reads it. Keys are the
// client's field names.
struct VenueProgress {
    int venueId = 0;
    int userTrophies = 0;
    bool unlocked = false;
};

// The title's record of the match it made for the player: the only basis of the report. An empty
// matchId is "no match in progress"; the record is written whole even then, so a reader of any
// strictness reads the trophies beside it.
struct MatchInProgress {
    std::string matchId;
    std::vector<std::string> playersIds;
    std::vector<int> trophies;
    std::vector<int> tokens;
    std::string usedSet;
    std::vector<std::int64_t> softCurrency;
    int matchVenueId = 0;
    int matchArenaId = 0;

    bool IsEmpty() const { return matchId.empty(); }
};

struct MatchmakingUserRecord {
    int totalTrophies = 0;
    std::vector<VenueProgress> venuesProgress;
    MatchInProgress matchInProgressData;
};

// A ticket of the ticket road. Its status is final once it is anything but waiting, and a
// final ticket answers the same status and match data on every later poll.
struct TicketRecord {
    std::string ticketId;
    std::string queueId;
    int venueId = 0;
    Ticks createdAt = 0;
    // The last poll the title took up; polls closer together than the poll spacing answer the
    // status as it was.
    std::optional<Ticks> lastPollAt;
    std::string status;
    // The answer's MatchData once matched (null before).
    nlohmann::json matchData;
};

// What the title keeps of the player's matchmaking besides what the client reads: never in a
// user-data answer.
struct MatchmakingTitleRecord {
    // When the match in progress was recorded; the report's minimum time counts from here.
    Ticks matchRecordedAt = 0;
    // The player's latest tickets, newest last; at most one of them is open.
    std::vector<TicketRecord> tickets;
};

void to_json(nlohmann::json& out, const VenueProgress& value);
void from_json(const nlohmann::json& in, VenueProgress& value);
void to_json(nlohmann::json& out, const MatchInProgress& value);
void from_json(const nlohmann::json& in, MatchInProgress& value);
void to_json(nlohmann::json& out, const MatchmakingUserRecord& value);
void from_json(const nlohmann::json& in, MatchmakingUserRecord& value);
void to_json(nlohmann::json& out, const TicketRecord& value);
void from_json(const nlohmann::json& in, TicketRecord& value);
void to_json(nlohmann::json& out, const MatchmakingTitleRecord& value);
void from_json(const nlohmann::json& in, MatchmakingTitleRecord& value);

// The user-data key the client reads, and the title's own key beside it.
inline constexpr const char* UserRecordKey = "matchmakingUserData";
inline constexpr const char* TitleRecordKey = "matchmakingTitleData";

// The stored records of a player, read leniently: a record an older title stored ({} before
// matchmaking existed) reads as a new player's, missing fields as their defaults.
MatchmakingUserRecord LoadUserRecord(ITitleStore& store, const std::string& playerId);
MatchmakingTitleRecord LoadTitleRecord(ITitleStore& store, const std::string& playerId);
void SaveUserRecord(ITitleStore& store, const std::string& playerId, const MatchmakingUserRecord& record);
void SaveTitleRecord(ITitleStore& store, const std::string& playerId, const MatchmakingTitleRecord& record);

}  // namespace Server::Matchmaking
