/*
 * Fills a FunctionHost in two separate passes, one for the cloud functions and one for the calls
 * that are none. Each area's own Register function receives the host by reference and adds its
 * entries, so this code holds no handlers itself. The first pass also hands ServerState two
 * callbacks that build the matchmaking records from the title's tables; these go through
 * ServerState's own setters and not through the host.
 */
#include "server/TitleFunctions.h"

#include <utility>

#include "server/accounts/AccountMergeFunction.h"
#include "server/battlepass/BattlePassFunctions.h"
#include "server/chests/ChestsFunctions.h"
#include "server/economy/EconomyFunctions.h"
#include "server/economy/WalletCalls.h"
#include "server/leaderboards/Leaderboards.h"
#include "server/league/LeagueFunctions.h"
#include "server/luckywheel/LuckyWheelFunctions.h"
#include "server/matchmaking/MatchmakingCalls.h"
#include "server/matchmaking/MatchmakingFunctions.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/profile/ProfileCalls.h"
#include "server/profile/ProfileFunctions.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/rewards/RewardsFunctions.h"
#include "server/shop/ShopFunctions.h"
#include "server/specialoffers/SpecialOffersFunctions.h"
#include "server/skillshot/SkillshotFunctions.h"
#include "server/social/SocialIncentivesFunctions.h"
#include "server/state/ServerStateFunctions.h"
#include "server/store/StoreCalls.h"
#include "server/store/StoreFunctions.h"
#include "server/trophyroad/TrophyRoadFunctions.h"
#include "server/upselling/UpsellingFunctions.h"

namespace Server {

void RegisterTitleFunctions(FunctionHost& host) {
    RegisterServerStateFunctions(host);
    RegisterAccountFunctions(host);
    RegisterEconomyFunctions(host);
    RegisterMatchmakingFunctions(host);
    RegisterTrophyRoadFunctions(host);
    RegisterBattlePassFunctions(host);
    RegisterLeaderboardFunctions(host);
    RegisterLeagueFunctions(host);
    RegisterProfileFunctions(host);
    RegisterRewardsFunctions(host);
    RegisterShopFunctions(host);
    RegisterLuckyWheelFunctions(host);
    RegisterChestsFunctions(host);
    RegisterSpecialOffersFunctions(host);
    RegisterSkillshotFunctions(host);
    RegisterUpsellingFunctions(host);
    RegisterStoreFunctions(host);
    RegisterSocialIncentivesFunctions(host);
    // The matchmaking module's records in the server-state trees.
    ServerState::SetApplicationRecordSource(
        "matchmakingData", [](const TitleTables& tables) { return Matchmaking::ApplicationRecord(tables.matchmaking); });
    // Only NewRecord is filled in; the source's other members keep their defaults.
    ServerState::UserRecordSource matchmakingUserData;
    // The lambda captures nothing and reads the tables it is handed on each call, so it holds no
    // reference that could outlive them.
    matchmakingUserData.NewRecord = [](const TitleTables& tables) { return Matchmaking::NewPlayerRecord(tables.matchmaking); };
    // The source is moved from here, so matchmakingUserData must not be read after this call.
    ServerState::SetUserRecordSource(Matchmaking::UserRecordKey, std::move(matchmakingUserData));
}

void RegisterTitleCalls(FunctionHost& host) {
    RegisterMatchmakingCalls(host);
    RegisterWalletCalls(host);
    RegisterProfileCalls(host);
    RegisterPurchaseCalls(host);
    RegisterStoreCalls(host);
}

}  // namespace Server
