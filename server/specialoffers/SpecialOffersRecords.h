#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::SpecialOffers {

// The user-data key the client reads ("specialOffersUserData", the client's field names), and
// the title's own record beside it: the highest venue the player's offers have seen.
inline constexpr const char* UserRecordKey = "specialOffersUserData";
inline constexpr const char* TitleRecordKey = "specialOffersTitleData";

// The list under the key, made an empty one when the record holds none (an older title's record).
nlohmann::json& ListOf(nlohmann::json& record, const char* key);

// A new player's offers: none running, every list empty.
nlohmann::json NewUserRecord();

// The player's reported matches (won, lost and drawn).
int ReportedMatches(ITitleStore& store, const std::string& playerId);

// The offers rolled over to the title's clock: runs whose time is up end; the matches offer
// starts once the player has reported enough matches; the arena offer starts when the player has
// reached a venue above every one he had (the first venue, where every player starts, starts none). Keeps the
// title's record of venues. Date-times are the title's UTC sortable text.
nlohmann::json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, nlohmann::json record);

// The offers every handler starts from: stored (or new), rolled.
nlohmann::json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables);
void Save(ITitleStore& store, const std::string& playerId, const nlohmann::json& record);

}  // namespace Server::SpecialOffers
