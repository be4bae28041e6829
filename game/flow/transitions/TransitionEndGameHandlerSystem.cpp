/*
 * Turns end requests into the seven loader steps that lead from a match back to the lobby.
 * Initialize takes the loader queue from the container, and Execute consumes the requests and
 * queues the recipe once. Two of the steps can be replaced through the slots handed to the
 * constructor.
 */
#include "game/flow/transitions/TransitionEndGameHandlerSystem.h"

#include <utility>

#include "framework/logging/Log.h"
#include "game/flow/background/TransitionCheckSceneDownloadedLoaderCommand.h"
#include "game/flow/background/TransitionPrepareMenuBackgroundLoaderCommand.h"
#include "game/flow/LoadWindowsLoaderCommand.h"
#include "game/flow/UnloadWindowsLoaderCommand.h"
#include "game/flow/transitions/TransitionClearGameplaySystemsLoaderCommand.h"
#include "game/flow/transitions/TransitionEndMenuLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionStartMenuLoadingLoaderCommand.h"

namespace Game {

TransitionEndGameHandlerSystem::TransitionEndGameHandlerSystem(Dalvo::IEventBus* bus,
                                                               Dalvo::IDIContainer* diContainer,
                                                               TransitionRecipeSlots slots)
    : ReactiveSystem(bus), diContainer_(diContainer), slots_(std::move(slots)) {}

// Has to run before the first request is handled; until then the queue is null and a request only
// logs an error.
void TransitionEndGameHandlerSystem::Initialize() {
    if (diContainer_) loaderQueue_ = diContainer_->GetReference<Dalvo::LoaderQueue>();
}

void TransitionEndGameHandlerSystem::Execute(Events& events) {
    // Marked before the recipe is queued, so the requests are used up even when there is no loader
    // queue.
    Dalvo::MarkDestroyed(events);
    TriggerEndGameTransition();
}

void TransitionEndGameHandlerSystem::TriggerEndGameTransition() {
    if (!loaderQueue_) {
        Halvoran::Log::Error("TransitionEndGameHandlerSystem: there is no loader queue; the match can't end.");
        return;
    }
    auto* bus = eventBus;
    auto* container = diContainer_;
    // Steps are added at the back, behind whatever the queue still holds.
    auto& steps = loaderQueue_->Steps;
    steps.push_back(std::make_shared<TransitionStartMenuLoadingLoaderCommand>(container, bus));
    // The constructor takes its command queue and session data now, at queueing time, while the
    // teardown itself waits for PerformStep.
    steps.push_back(std::make_shared<TransitionClearGameplaySystemsLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<LoadWindowsLoaderCommand>(bus, "gameplayEndLoading", container));
    steps.push_back(std::make_shared<UnloadWindowsLoaderCommand>(bus, "gameplayEndLoading", container));
    // A slot that is set supplies the step in place of the default one. Slots take the container
    // first and the bus second, the reverse of the default step's constructor.
    steps.push_back(slots_.checkSceneDownloaded
                        ? slots_.checkSceneDownloaded(container, bus)
                        : std::make_shared<TransitionCheckSceneDownloadedLoaderCommand>(bus, container));
    steps.push_back(slots_.prepareMenuBackground
                        ? slots_.prepareMenuBackground(container, bus)
                        : std::make_shared<TransitionPrepareMenuBackgroundLoaderCommand>(bus, container));
    steps.push_back(std::make_shared<TransitionEndMenuLoadingLoaderCommand>(container, bus));
    // Started only after all seven steps are in, so the queue never starts on part of the recipe.
    loaderQueue_->SetIsStarted(true);
}

}  // namespace Game
