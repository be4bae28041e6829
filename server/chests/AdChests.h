#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server {

// The ad chest: the victory chest the title offers after a won match, opened for a video or
// declined.
namespace AdChests {

inline constexpr std::string_view ChestsOpenAdChest = "ChestsOpenAdChest";
inline constexpr std::string_view ChestsCancelAdChest = "ChestsCancelAdChest";
// The record the client reads ({"currentAdChest"}) and the title's own count of the day's offers
// ({"day", "offers"}), never in an answer.
inline constexpr const char* UserRecordKey = "chestsUserData";
inline constexpr const char* TitleRecordKey = "adChestsTitleData";
inline constexpr std::string_view RewardSource = "chest";

nlohmann::json NewUserRecord();

// After a won match: the victory chest becomes the ad chest when none is offered and the title
// day's offers are not used up. Within the report's transaction.
void OfferVictoryChest(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

// The offered chest's contents for a video (each with the chest id as its source); the offer
// ends. Answers the granted list.
FunctionResult OpenAdChest(const FunctionCall& call);
// The offer ends; answers the player's chest record.
FunctionResult CancelAdChest(const FunctionCall& call);

}  // namespace AdChests

}  // namespace Server
