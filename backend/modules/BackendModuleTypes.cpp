/*
 * Gathers the type registration of the backend feature modules behind one call. Each module brings
 * its own registration function through its Types header, and this code passes the same registry
 * to them one after another, keeping no state of its own.
 */
#include "backend/modules/BackendModuleTypes.h"

#include "backend/battlepass/BattlePassTypes.h"
#include "backend/chests/ChestsTypes.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/dailyrewards/DailyRewardsTypes.h"
#include "backend/freerewards/FreeRewardsTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/leaderboards/LeaderboardsTypes.h"
#include "backend/league/LeagueTypes.h"
#include "backend/luckywheel/LuckyWheelTypes.h"
#include "backend/matchmaking/MatchmakingTypes.h"
#include "backend/mysteryrewards/MysteryRewardsTypes.h"
#include "backend/pictures/PicturesTypes.h"
#include "backend/shop/ShopTypes.h"
#include "backend/skillshot/SkillshotTypes.h"
#include "backend/specialoffers/SpecialOffersTypes.h"
#include "backend/store/StoreTypes.h"
#include "backend/trophyroad/TrophyRoadTypes.h"
#include "backend/upselling/UpsellingTypes.h"
#include "backend/userdata/UserDataTypes.h"

namespace Halvoran::GameBackend {

// The sequence of calls is part of the behaviour, so a line should not be moved for tidiness:
// currency has to stay ahead of inventory. A new module needs its include above as well as its
// call, placed after the modules it reads from.
void RegisterBackendModuleTypes(Reflection::TypeRegistry& registry) {
    RegisterBackendCurrencyTypes(registry);
    RegisterBackendInventoryTypes(registry);
    RegisterBackendMatchmakingTypes(registry);
    RegisterBackendLeaderboardsTypes(registry);
    RegisterBackendLeagueTypes(registry);
    RegisterBackendTrophyRoadTypes(registry);
    RegisterBackendBattlePassTypes(registry);
    RegisterBackendUserDataTypes(registry);
    RegisterBackendStoreTypes(registry);
    RegisterBackendSkillshotTypes(registry);
    RegisterBackendDailyRewardsTypes(registry);
    RegisterBackendFreeRewardsTypes(registry);
    RegisterBackendShopTypes(registry);
    RegisterBackendLuckyWheelTypes(registry);
    RegisterBackendChestsTypes(registry);
    RegisterBackendMysteryRewardsTypes(registry);
    RegisterBackendSpecialOffersTypes(registry);
    RegisterBackendPicturesTypes(registry);
    RegisterBackendUpsellingTypes(registry);
}

}  // namespace Halvoran::GameBackend
