/*
 * Turns each local co-op event into a match on one device. For each event the players' record is
 * built and registered in the container, and then a start request is fired on the bus. Initialize
 * has to run before Execute, because it fetches the services that identity and equipment are read
 * from; a missing service leaves its part of the record empty.
 */
#include "game/flow/starters/LocalCoopStartHandlerSystem.h"

#include "backend/inventory/IInventoryService.h"
#include "backend/records/MatchData.h"
#include "backend/userdata/IUserDataService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/flow/starters/MatchStartRecords.h"

namespace Game {

using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::MatchUserData;

LocalCoopStartHandlerSystem::LocalCoopStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void LocalCoopStartHandlerSystem::Initialize() {
    if (!diContainer_) return;
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    inventoryService_ = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
}

void LocalCoopStartHandlerSystem::Execute(Events& events) {
    for (const auto& coopEvent : events) {
        StartLocalCoop(coopEvent->arenaId);
        coopEvent->IsDestroyed = true;
    }
}

void LocalCoopStartHandlerSystem::StartLocalCoop(const std::string& arenaId) {
    if (!diContainer_) return;
    // The record goes in before the request is fired, because the request names just the arena,
    // the mode and who starts. Whoever handles it has to find the players in the container.
    PreparePlayersDataForGame();
    auto request = std::make_shared<StartGameRequestEvent>();
    request->ArenaId = arenaId;
    request->startingNo = 0;
    request->gameModeName = GameModeNames::LocalPVP;
    request->forcePlayerStart = true;
    if (eventBus) eventBus->Fire(request);
}

void LocalCoopStartHandlerSystem::PreparePlayersDataForGame() {
    auto startData = std::make_shared<GameplayPlayersStartData>();
    startData->localCoOp = true;
    const auto ownEquipment = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
    startData->playerData->userData = std::make_shared<MatchUserData>(GetLocalMatchUserData());
    startData->playerData->inventoryData = ownEquipment;
    // A second call gives this side a user record of its own, so changing one side's leaves the
    // other's alone. The equipment is different: both sides point to the same inventory object.
    startData->opponentData->userData = std::make_shared<MatchUserData>(GetLocalMatchUserData());
    startData->opponentData->isAI = false;
    startData->opponentData->inventoryData = ownEquipment;
    // A match on the device moves no trophies.
    startData->matchData = std::make_shared<MatchData>();
    startData->matchData->trophies = {0};
    // The container is used without a test here because StartLocalCoop, the caller, has returned
    // already when it is null.
    MatchStartRecords::Register(*diContainer_, startData);
}

// Reads the identity afresh on each call. Before Initialize, or without the service, the result is
// a default record.
MatchUserData LocalCoopStartHandlerSystem::GetLocalMatchUserData() const {
    return MatchStartRecords::LocalMatchUserData(userDataService_.get());
}

}  // namespace Game
