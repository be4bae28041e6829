/*
 * Starts a match of the Tutorial mode for the systems that own a starter. Start settles the arena
 * first and only then has PreparePlayersDataForGame build and register the record, so a failed
 * lookup leaves an earlier record in place. Initialize has to run before Start, which otherwise
 * finds no mode and gives up with the error line.
 */
#include "game/flow/starters/TutorialMatchStarter.h"

#include <string>

#include "backend/inventory/IInventoryService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/services/equipment/ComponentsService.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchUserData;

void TutorialMatchStarter::Initialize() {
    if (!diContainer_) return;
    gameModesService_ = diContainer_->GetReference<GameModesConfigProviderService>();
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    inventoryService_ = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
    componentsService_ = diContainer_->GetReference<ComponentsService>();
}

void TutorialMatchStarter::Start(Dalvo::IEventBus* eventBus, std::size_t arenaIndex, int opponentEquipmentVenue,
                                 const char* requester) const {
    if (!diContainer_) return;
    const GameMode* tutorial = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Tutorial) : nullptr;
    // A missing service, a missing mode and an empty stake list share this exit. The empty check
    // also guards front() below, which is undefined on an empty list.
    if (!tutorial || tutorial->Stakes.empty()) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("{0}: the Tutorial mode has no stake; the tutorial can't start.",
                                                        requester));
        return;
    }
    const std::string arenaId = MatchStartRecords::StakeArenaId(tutorial->Stakes.front(), arenaIndex, requester);
    // An empty id means the stake has no arena at that index. With index 0 the stake's first
    // available arena is asked for.
    if (arenaId.empty()) return;
    // The record must be in the container before the request goes out, as the request itself
    // carries nothing about the players.
    PreparePlayersDataForGame(opponentEquipmentVenue);
    auto request = std::make_shared<StartGameRequestEvent>();
    request->ArenaId = arenaId;
    request->startingNo = 0;
    request->gameModeName = GameModeNames::Tutorial;
    request->forcePlayerStart = true;
    if (eventBus) eventBus->Fire(request);
}

// Dereferences the container without a check of its own and relies on Start having returned early
// when there is none.
void TutorialMatchStarter::PreparePlayersDataForGame(int opponentEquipmentVenue) const {
    auto startData = std::make_shared<GameplayPlayersStartData>();
    startData->playerData->userData =
        std::make_shared<MatchUserData>(MatchStartRecords::LocalMatchUserData(userDataService_.get()));
    startData->playerData->inventoryData = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
    startData->opponentData->userData = std::make_shared<MatchUserData>(MatchStartRecords::TrainingBotMatchUserData());
    startData->opponentData->isAI = true;
    if (componentsService_)
        startData->opponentData->inventoryData = std::make_shared<InventoryUserData>(
            componentsService_->GetRandomizedInventoryUserData(opponentEquipmentVenue));
    MatchStartRecords::Register(*diContainer_, startData);
}

}  // namespace Game
