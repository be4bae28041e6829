#include "game/flow/starters/AccuracyTutorialMatchStartHandlerSystem.h"

#include <string>

#include "backend/inventory/IInventoryService.h"
#include "backend/userdata/IUserDataService.h"
#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/services/equipment/ComponentsService.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchUserData;

AccuracyTutorialMatchStartHandlerSystem::AccuracyTutorialMatchStartHandlerSystem(Dalvo::IEventBus* bus,
                                                                                 Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void AccuracyTutorialMatchStartHandlerSystem::Initialize() {
    if (!diContainer_) return;
    gameModesService_ = diContainer_->GetReference<GameModesConfigProviderService>();
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    inventoryService_ = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
    componentsService_ = diContainer_->GetReference<ComponentsService>();
}

void AccuracyTutorialMatchStartHandlerSystem::Execute(Events& events) {
    for (const auto& tutorialEvent : events) {
        StartTutorial();
        tutorialEvent->IsDestroyed = true;
    }
}

void AccuracyTutorialMatchStartHandlerSystem::StartTutorial() {
    if (!diContainer_) return;
    const GameMode* tutorial = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Tutorial) : nullptr;
    if (!tutorial || tutorial->Stakes.empty()) {
        Halvoran::Log::Error("AccuracyTutorialMatchStartHandlerSystem: the Tutorial mode has no stake; the tutorial can't start.");
        return;
    }
    const std::string arenaId = MatchStartRecords::StakeArenaId(tutorial->Stakes.front(), TutorialArenaIndex, "AccuracyTutorialMatchStartHandlerSystem");
    if (arenaId.empty()) return;
    PreparePlayersDataForGame();
    auto request = std::make_shared<StartGameRequestEvent>();
    request->ArenaId = arenaId;
    request->startingNo = 0;
    request->gameModeName = GameModeNames::Tutorial;
    request->forcePlayerStart = true;
    if (eventBus) eventBus->Fire(request);
}

void AccuracyTutorialMatchStartHandlerSystem::PreparePlayersDataForGame() {
    auto startData = std::make_shared<GameplayPlayersStartData>();
    startData->playerData->userData = std::make_shared<MatchUserData>(GetLocalMatchUserData());
    startData->playerData->inventoryData = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
    startData->opponentData->userData = std::make_shared<MatchUserData>(GetTrainingBotMatchUserData());
    startData->opponentData->isAI = true;
    if (componentsService_)
        startData->opponentData->inventoryData = std::make_shared<InventoryUserData>(
            componentsService_->GetRandomizedInventoryUserData(OpponentEquipmentVenue));
    MatchStartRecords::Register(*diContainer_, startData);
}

MatchUserData AccuracyTutorialMatchStartHandlerSystem::GetLocalMatchUserData() const {
    return MatchStartRecords::LocalMatchUserData(userDataService_.get());
}

MatchUserData AccuracyTutorialMatchStartHandlerSystem::GetTrainingBotMatchUserData() {
    return MatchStartRecords::TrainingBotMatchUserData();
}

}  // namespace Game
