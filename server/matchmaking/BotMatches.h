#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/ITitleStore.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/title/TitleTables.h"

namespace Server::Matchmaking {

// The venue of that number the player may play at (unlocked by his trophies), or none.
const VenueRow* ReachableVenue(const MatchmakingTable& settings, const MatchmakingUserRecord& record, int venueId);

// Makes a match against a bot at the venue and records it as the player's match in progress; the
// answer's MatchData. A match still in progress is replaced when it was recorded less than the
// minimum match time ago, and counted as a loss otherwise, so a new request cannot dodge one.
nlohmann::json StartBotMatch(ITitleStore& store, const std::string& playerId, MatchmakingUserRecord& record,
                             MatchmakingTitleRecord& titleRecord, const TitleTables& tables,
                             const VenueRow& venue, const std::string& queueId, const std::string& region);

// A MatchData with every field empty, for the answers that carry no match.
nlohmann::json EmptyMatchData();

}  // namespace Server::Matchmaking
