#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "base/time/DateTime.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Shop {

// The user-data key the client reads ("shopUserData", the client's field names).
inline constexpr const char* UserRecordKey = "shopUserData";

// The start of the period of the given length (minutes, above 0) that holds now, periods aligned
// to the origin; and that period's number (negative before the origin).
std::int64_t PeriodNumber(Ticks now, std::int64_t originTicks, int minutes);
Halvoran::DateTime PeriodStart(std::int64_t number, std::int64_t originTicks, int minutes);

// A new player's shop, before its first roll: no videos, no deals, no period yet.
nlohmann::json NewUserRecord();

// One deal slot of the table, drawn for the player now (an item without a name from his pool).
nlohmann::json DrawSlot(ITitleStore& store, const std::string& playerId, const TitleTables& tables, int slot);

// The shop rolled over to the title's clock: a new video period clears the videos watched; a
// new deals cycle draws every slot anew, untaken, and allows a refresh again.
nlohmann::json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, nlohmann::json record);

// The shop every handler starts from: stored (or new), rolled.
nlohmann::json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

}  // namespace Server::Shop
