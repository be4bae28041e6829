/*
 * Reports the opening of a match to two independent analytics services, filling the first one's
 * event from the inventory and the save data.
 */
#include "game/match/end/MatchStartReport.h"

#include "backend/inventory/IInventoryService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/commands/MatchAnalytics.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

void ReportMatchStart(const MatchStartReportServices& services, int arenaNo, GameModeNames gameMode) {
    if (services.analytics) {
        const EquippedCharacter character = GetEquippedCharacter(services.inventory);
        GameBasicEventData data;
        data.hero = character.itemId;
        data.hero_level = character.level;
        // Without save data both counts are 0, which reads the same as a player's very first
        // match.
        data.attemptGlobal = services.userSaveData ? services.userSaveData->GetAllMatches() : 0;
        data.attemptArena = services.userSaveData ? services.userSaveData->GetMatchesOnArena(arenaNo) : 0;
        data.tour_id = arenaNo;
        data.gameMode = static_cast<int>(gameMode);
        services.analytics->GameStart(data);
    }
    // Stands outside the check above, so the progression event starts even when the other service
    // is missing.
    if (services.devToDev) services.devToDev->StartProgressionEvent("default", 1);
}

}  // namespace Game
