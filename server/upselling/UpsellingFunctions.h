#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's recharge offer: a ladder of levels (UpsellingTable) that a validated purchase of
// the offer's catalogue item activates. Level 0 is free once active; level n needs the gems the
// title counted from the player's gem purchases since the last claim. The record is the
// client's "upsellingUserData" (CurrentGems, RechargeLevel, UpsellingOfferActive); only the
// title writes it.
namespace Upselling {

inline constexpr std::string_view UpsellingOfferActivate = "UpsellingOfferActivate";
inline constexpr std::string_view UpsellingOfferClaimNextRewards = "UpsellingOfferClaimNextRewards";
inline constexpr std::string_view UpsellingOfferAddGemsToRecharge = "UpsellingOfferAddGemsToRecharge";
inline constexpr std::string_view UpsellingOfferResetUserData = "UpsellingOfferResetUserData";

inline constexpr std::string_view RewardSource = "upselling";
inline constexpr const char* UserRecordKey = "upsellingUserData";

// "UpsellingOfferAddGemsToRecharge" counts at most this many gems a call.
inline constexpr int MaxDebugGems = 1000000;

// Claims the current level: the offer active, a level left, level 0 or the gems counted at least
// the level's gemsToRecharge. Pays the level's rewards (source RewardSource), moves to the next
// level and counts gems afresh from 0: {"Rewards", "UserData"}.
FunctionResult ClaimNextRewards(const FunctionCall& call);
// Developer options, behind the debug switch. Activates an inactive offer as its purchase does
// (no rewards: level 0 is the claim's): {"Rewards": [], "UserData"}. Counts "gemsCount" gems
// (1 to MaxDebugGems) as bought, for an active offer with a level left: {"UserData"}. Makes the
// record a new player's: {"UserData"}.
FunctionResult Activate(const FunctionCall& call);
FunctionResult AddGemsToRecharge(const FunctionCall& call);
FunctionResult ResetUserData(const FunctionCall& call);

// A new player's record: inactive, level 0, no gems.
nlohmann::json NewUserRecord();

// For the real-money grant, inside the caller's transaction; both change nothing when they
// answer false.
// Whether the catalogue item is the offer's (the item whose purchase ActivateOffer is for).
bool IsOfferItem(const TitleTables& tables, std::string_view itemId);
// The validated purchase of the offer's item: an inactive offer becomes active at level 0 with
// no gems counted. False when it is active already (or the title has no ladder).
bool ActivateOffer(ITitleStore& store, const std::string& playerId, const TitleTables& tables);
// Gems the player bought (a gem-only bundle's HC) counted toward the current level. False when
// the offer is inactive or every level is claimed, or for a count below 1.
bool CountBoughtGems(ITitleStore& store, const std::string& playerId, const TitleTables& tables, std::int64_t gems);

}  // namespace Upselling

void RegisterUpsellingFunctions(FunctionHost& host);

}  // namespace Server
