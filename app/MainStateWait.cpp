/*
 * Answers whether the main state is active and settled and both services can be had.
 */
#include "app/MainStateWait.h"

#include "framework/Core.h"
#include "framework/states/IStateService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/MainState.h"

namespace App {

bool MainStateIsUp() {
    const auto states = Core::States();
    // During a switch the answer is no, whichever state is active.
    return states && !states->IsSwitchingState() && dynamic_cast<Game::MainState*>(states->Active().get()) &&
           Core::GetService<Game::GameplayConfigsProviderService>() &&
           Core::GetService<::Services::ArenasManagementService>();
}

}  // namespace App
