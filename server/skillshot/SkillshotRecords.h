#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Skillshot {

// The user-data key the client reads ("SS_UD", the client's field names).
inline constexpr const char* UserRecordKey = "SS_UD";
// The title's own part: the run started and not reported ("run", null when none) and the rewards
// reported and not claimed yet ("pending", in report order).
inline constexpr const char* TitleRecordKey = "skillshotTitleData";

// A new player's event state, before its first roll: the free premium charges, nothing else.
nlohmann::json NewUserRecord(const TitleTables& tables);

// The state rolled over to the title's clock: a period that has ended gives the new one its ad
// charges and advertisements and clears the claims and the pending rewards (the title's as well);
// premium charges are kept. Before the event's start the record only names the start.
nlohmann::json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, nlohmann::json record);

// The state every handler starts from: stored (or new), rolled.
nlohmann::json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables);
nlohmann::json LoadTitleRecord(ITitleStore& store, const std::string& playerId);

// The advertisement step the record shows: "ad_N" for the next one of the period, empty when none is left.
std::string AdStep(const TitleTables& tables, int adsLeftToWatch);

// Premium charges bought: the store's grant of a "skillshot" item adds its count. Returns the
// stored record. The count must be above 0 (GrantError otherwise).
nlohmann::json AddPremiumCharges(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                                 std::int64_t count);

}  // namespace Server::Skillshot
