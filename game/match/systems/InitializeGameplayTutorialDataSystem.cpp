/*
 * Gives the match its tutorial record and, in Tutorial mode, fills it with the scenario to resume.
 * The record is registered first and filled through the same pointer, so the early returns still
 * leave one to find.
 */
#include "game/match/systems/InitializeGameplayTutorialDataSystem.h"

#include <memory>

#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"

namespace Game {

void InitializeGameplayTutorialDataSystem::Initialize() {
    auto tutorialData = std::make_shared<GameplayTutorialData>();
    RegisterInMatch(tutorialData);
    // The match state must be registered before this runs; without it the match counts as no
    // tutorial.
    const auto stateData = FromMatch<GameplayStateData>();
    if (!stateData || stateData->gameMode != GameModeNames::Tutorial) return;
    const auto progression = FromMatch<Services::TutorialProgressionService>();
    const auto progress = progression ? progression->GetNextGameTutorialProgress() : nullptr;
    if (!progress || progress->IsCompleted) return;
    tutorialData->scenarioProgress = progress;
    tutorialData->scenarioData = progression->GetGameTutorialData(progress->ScenarioId);
    tutorialData->IsTutorial = tutorialData->scenarioData != nullptr;
    tutorialData->ResumeAtCheckpoint();
}

}  // namespace Game
