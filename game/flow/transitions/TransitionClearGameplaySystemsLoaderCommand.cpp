/*
 * Ends a match by shutting off its commands, resetting the session and backend flags, and removing
 * its cascade. It undoes what the last loading step switched on: the open command queue, the game
 * state flag and the backend's block. Each part is skipped when its service or the cascade isn't
 * there.
 */
#include "game/flow/transitions/TransitionClearGameplaySystemsLoaderCommand.h"

#include "backend/IBackendService.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Game {

TransitionClearGameplaySystemsLoaderCommand::TransitionClearGameplaySystemsLoaderCommand(
    Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
    : TransitionImmediateStep(diContainer, bus, "clearingResources") {
    if (!diContainer_) return;
    commandQueue_ = diContainer_->GetReference<Dalvo::CommandQueue>();
    projectSessionData_ = diContainer_->GetReference<ProjectSessionData>();
}

void TransitionClearGameplaySystemsLoaderCommand::PerformStep() {
    // Closed before the clear event goes out, so the queue is already shut when its contents are
    // dropped.
    if (commandQueue_) commandQueue_->SetIsOpened(false);
    if (eventBus) eventBus->Fire<Dalvo::CommandQueueForceClearEvent>();
    if (projectSessionData_) projectSessionData_->IsGameState = false;
    if (diContainer_) {
        if (auto backend = diContainer_->GetReference<Halvoran::GameBackend::IBackendService>())
            backend->SetIntervalDataBlock(false);
        if (auto gameSystems = diContainer_->GetReference<GameSystemCascadeController>()) {
            // Unregistered first, so nothing can look the cascade up while it shuts down. The
            // local pointer keeps the controller alive through Deinitialize and Destroy.
            diContainer_->Unregister<GameSystemCascadeController>();
            gameSystems->Deinitialize();
            ::Engine::Object::Destroy(&gameSystems->GetGameObject());
        }
    }
    ::Engine::Time::SetTimeScale(1.0F);
}

}  // namespace Game
