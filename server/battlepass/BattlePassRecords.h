#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "base/time/DateTime.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::BattlePass {

// The user-data key the client reads ("battlePassUserData", the client's field names) and the
// title's own record beside it: the season the pass belongs to and the day's advertisement
// refreshes ({"seasonId", "adRefreshDay", "adRefreshes"}), never in a user-data answer.
inline constexpr const char* UserRecordKey = "battlePassUserData";
inline constexpr const char* TitleRecordKey = "battlePassTitleData";

// A date-time as the title writes it: UTC, sortable, whole seconds.
std::string TimeText(Halvoran::DateTime value);
// The pass's tokens time (UTC); the smallest date-time when it cannot be read.
Halvoran::DateTime TokensTime(const nlohmann::json& record);

// A new player's pass: level 0, no claims, the token cap's tokens; the roll dates its tokens.
nlohmann::json NewUserRecord(const BattlePassTable& pass);

// The pass rolled over to the title's clock: a season that ended resets experience, level, both
// claim lists and premium (tokens stay), then the tokens regenerate. The title's own record
// follows the season; like every roll it is not the player's play while he has played nothing.
nlohmann::json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, nlohmann::json record);

// The pass every handler starts from: stored (or new), rolled.
nlohmann::json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

// A record kept as the player's play, or as a default while his account holds no play.
void KeepRolled(ITitleStore& store, const std::string& playerId, const std::string& key, const nlohmann::json& record);

}  // namespace Server::BattlePass
