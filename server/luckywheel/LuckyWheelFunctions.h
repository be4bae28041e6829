#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's lucky wheel: free spins per interval, spins for tokens, and the developer options.
namespace LuckyWheel {

inline constexpr std::string_view LuckyWheelClaimReward = "LuckyWheelClaimReward";
inline constexpr std::string_view LuckyWheelResetUserData = "LuckyWheelResetUserData";
inline constexpr std::string_view LuckyWheelUpdateTokens = "LuckyWheelUpdateTokens";
inline constexpr std::string_view LuckyWheelForceResetSoon = "LuckyWheelForceResetSoon";

inline constexpr std::string_view RewardSource = "luckywheel";

// The user-data key the client reads ("luckyWheelUserData", the client's field names).
inline constexpr const char* UserRecordKey = "luckyWheelUserData";

// "LuckyWheelUpdateTokens" moves the tokens by at most this much either way.
inline constexpr int MaxTokensChange = 100000;

// "free": a free spin left in the interval, else a token spin with TokenCost tokens held, which
// are taken; the slot drawn by its weight, its reward granted, answered with the slot's index and
// the whole wheel record.
FunctionResult ClaimReward(const FunctionCall& call);
// Developer options, behind the debug switch: a new record; tokens moved by "amount" (never below
// 0); the running interval ending forceResetSoonSeconds from now.
FunctionResult ResetUserData(const FunctionCall& call);
FunctionResult UpdateTokens(const FunctionCall& call);
FunctionResult ForceResetSoon(const FunctionCall& call);

// A slot's index drawn by the slots' Probability weights with the title's generator.
std::size_t DrawSlotIndex(const LuckyWheelTable& wheel);

// The wheel rolled over to the title's clock: once the interval the record holds has ended, the
// interval aligned to the origin that holds now starts with no free spin used; tokens stay.
nlohmann::json Roll(Ticks now, const LuckyWheelTable& wheel, nlohmann::json record);

}  // namespace LuckyWheel

void RegisterLuckyWheelFunctions(FunctionHost& host);

}  // namespace Server
