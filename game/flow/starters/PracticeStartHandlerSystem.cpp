/*
 * Turns each practice request into a registered start record and a start request. Execute hands
 * the events one at a time to StartPractice, which fills both sides of the record from the
 * services Initialize fetched.
 */
#include "game/flow/starters/PracticeStartHandlerSystem.h"

#include "backend/inventory/IInventoryService.h"
#include "backend/userdata/IUserDataService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/services/equipment/ComponentsService.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchUserData;

PracticeStartHandlerSystem::PracticeStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void PracticeStartHandlerSystem::Initialize() {
    if (!diContainer_) return;
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    inventoryService_ = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
    componentsService_ = diContainer_->GetReference<ComponentsService>();
}

void PracticeStartHandlerSystem::Execute(Events& events) {
    for (const auto& practiceEvent : events) {
        StartPractice(*practiceEvent);
        // The request is used up even when StartPractice returned early for want of a container.
        practiceEvent->IsDestroyed = true;
    }
}

void PracticeStartHandlerSystem::StartPractice(const PracticeStartEvent& practiceEvent) {
    if (!diContainer_) return;
    auto startData = std::make_shared<GameplayPlayersStartData>();
    // Both sides are written through unchecked, so a new GameplayPlayersStartData must already
    // hold its playerData and opponentData.
    startData->playerData->userData =
        std::make_shared<MatchUserData>(MatchStartRecords::LocalMatchUserData(userDataService_.get()));
    startData->playerData->inventoryData = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
    startData->opponentData->userData = std::make_shared<MatchUserData>(MatchStartRecords::TrainingBotMatchUserData());
    startData->opponentData->isAI = true;
    // The equipment is drawn by arenaNo while the request below names the arena by arenaId, so the
    // sender must fill both. Without the service the opponent keeps the record's default
    // inventory.
    if (componentsService_)
        startData->opponentData->inventoryData =
            std::make_shared<InventoryUserData>(componentsService_->GetRandomizedInventoryUserData(practiceEvent.arenaNo));
    // Registered before the request is fired, so that whoever answers the request finds this
    // record in the container.
    MatchStartRecords::Register(*diContainer_, startData);

    auto request = std::make_shared<StartGameRequestEvent>();
    request->ArenaId = practiceEvent.arenaId;
    request->startingNo = 0;
    request->gameModeName = GameModeNames::Practice;
    request->forcePlayerStart = true;
    if (eventBus) eventBus->Fire(request);
}

}  // namespace Game
