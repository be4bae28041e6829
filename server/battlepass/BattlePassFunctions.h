#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/FunctionHost.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's battle pass: claims, levels and premium for gems, tokens after an advertisement,
// the running season, and what a reported match adds to the pass.
namespace BattlePass {

inline constexpr std::string_view BattlePassClaimReward = "BattlePassClaimReward";
inline constexpr std::string_view BattlePassBuyLevel = "BattlePassBuyLevel";
inline constexpr std::string_view BattlePassBuyPremiumForHardCurrency = "BattlePassBuyPremiumForHardCurrency";
inline constexpr std::string_view BattlePassAdTokenRefresh = "BattlePassAdTokenRefresh";
inline constexpr std::string_view BattlePassMaxLevelDebug = "BattlePassMaxLevelDebug";

inline constexpr std::string_view RewardSource = "battle_pass";

// "level" reached, "premium" only while the pass is premium, not claimed on that track: the
// level's reward of the track, answered as the granted list.
FunctionResult ClaimReward(const FunctionCall& call);
// Below the last level and gems for it: level + 1, experience kept.
FunctionResult BuyLevel(const FunctionCall& call);
// Sold for gems by the definition, not premium yet, gems for it.
FunctionResult BuyPremium(const FunctionCall& call);
// Tokens to the cap, a few times a title day (a video cannot be proven); answers the tokens.
FunctionResult AdTokenRefresh(const FunctionCall& call);
// Developer option: the last level, no experience.
FunctionResult MaxLevelDebug(const FunctionCall& call);

// The application record "seasonsData" of the season running at the time.
nlohmann::json SeasonsData(const BattlePassTable& pass, Ticks now);

// What a reported match adds to the pass, after its tokens regenerated: t = min(the venue's
// tokens for the result (index 0 for a win, 1 otherwise), the tokens held); tokens - t,
// experience + t, levels rolled.
void AddMatchTokens(ITitleStore& store, const std::string& playerId, const TitleTables& tables, bool won,
                    const std::vector<int>& tokensPerPlace);

}  // namespace BattlePass

void RegisterBattlePassFunctions(FunctionHost& host);

}  // namespace Server
