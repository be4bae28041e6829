/*
 * Queues the steps of the first load and starts the loader queue. Initialize collects the services
 * once, and Execute hands them to the step commands when an event arrives. FirstLoadRequired in
 * the shared session data decides whether anything happens, so the sequence is queued once for
 * each time that flag is set. The queue does the running; this code only fills and starts it.
 */
#include "game/flow/systems/StartInitialLoadingSystem.h"

#include "framework/logging/Log.h"
#include "game/flow/background/TransitionPrepareMenuBackgroundLoaderCommand.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/InitializeChestCameraLoaderCommand.h"
#include "game/flow/InitializeMainCameraLoaderCommand.h"
#include "game/flow/InitializeSpriteProviderLoaderCommand.h"
#include "game/flow/InitializeTutorialLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/LoadInitialBackgroundLoaderCommand.h"
#include "game/flow/LoadWindowsLoaderCommand.h"
#include "game/flow/UnloadWindowsLoaderCommand.h"
#include "game/flow/WaitForPlayerDataLoaderCommand.h"
#include "game/data/services/TutorialProgressionService.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

StartInitialLoadingSystem::StartInitialLoadingSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
    : ReactiveSystem(bus), diContainer_(diContainer) {}

// Of these, only the queue and the session data are checked in Execute. The others go to the steps
// as they are, null included, so a service registered after this call does not reach a step
// through these members.
void StartInitialLoadingSystem::Initialize() {
    if (!diContainer_) return;
    loaderQueue_ = diContainer_->GetReference<Dalvo::LoaderQueue>();
    sessionData_ = diContainer_->GetReference<ProjectSessionData>();
    dataService_ = diContainer_->GetReference<Halvoran::Data::IDataService>();
    states_ = diContainer_->GetReference<Halvoran::States::IStateService>();
    saveDataService_ = diContainer_->GetReference<Services::SaveDataService>();
    userSaveDataService_ = diContainer_->GetReference<Services::UserSaveDataService>();
    tutorialProgression_ = diContainer_->GetReference<Services::TutorialProgressionService>();
    devToDev_ = diContainer_->GetReference<DevToDevAnalyticsService>();
}

// The events serve only as a trigger: they are neither read nor marked destroyed here.
void StartInitialLoadingSystem::Execute(Events&) {
    if (!sessionData_ || !sessionData_->FirstLoadRequired) return;
    // Returning before the flag is cleared leaves the first load still required.
    if (!loaderQueue_) {
        Halvoran::Log::Error("StartInitialLoadingSystem: there is no loader queue, the initial loading can't start.");
        return;
    }
    // Steps are appended, so any already in the queue stay ahead of these. The order below is the
    // order in the queue, and a step that relies on another's result has to be pushed after it.
    auto& steps = loaderQueue_->Steps;
    steps.push_back(std::make_shared<WaitForPlayerDataLoaderCommand>(
        eventBus, WaitForPlayerDataLoaderCommand::Environment{
                      .dataService = dataService_, .states = states_, .userSaveDataService = userSaveDataService_}));
    steps.push_back(std::make_shared<InitializeTutorialLoaderCommand>(
        eventBus, InitializeTutorialLoaderCommand::Environment{.tutorialProgression = tutorialProgression_,
                                                               .devToDev = devToDev_}));
    // Works on the same state service that was given to the player data step above.
    steps.push_back(std::make_shared<LoadMainStateLoaderCommand>(eventBus, states_));
    steps.push_back(std::make_shared<InitializeSpriteProviderLoaderCommand>(eventBus));
    // This step and the next share the key "initialLoading", so a change to one string has to be
    // made in both.
    steps.push_back(std::make_shared<LoadWindowsLoaderCommand>(eventBus, "initialLoading", diContainer_));
    steps.push_back(std::make_shared<UnloadWindowsLoaderCommand>(eventBus, "initialLoading", diContainer_));
    steps.push_back(std::make_shared<InitializeMainCameraLoaderCommand>(eventBus, diContainer_));
    // After the main camera: the chest view takes it from the container.
    steps.push_back(std::make_shared<InitializeChestCameraLoaderCommand>(eventBus, diContainer_));
    // Steps that receive the container instead of a fetched service can look up objects registered
    // by earlier steps, which don't exist yet while the queue is being filled.
    steps.push_back(std::make_shared<LoadInitialBackgroundLoaderCommand>(eventBus, diContainer_));
    steps.push_back(std::make_shared<TransitionPrepareMenuBackgroundLoaderCommand>(eventBus, diContainer_));
    // Kept last, as it closes the sequence; it gets both save services taken in Initialize.
    steps.push_back(std::make_shared<InitialLoadingEndLoaderCommand>(
        eventBus, InitialLoadingEndLoaderCommand::Environment{.saveDataService = saveDataService_,
                                                              .userSaveDataService = userSaveDataService_}));
    // Started only when the list is complete, so the queue never runs a partly filled sequence.
    loaderQueue_->SetIsStarted(true);
    // A further event now returns at the first check instead of queuing the same steps a second
    // time.
    sessionData_->FirstLoadRequired = false;
}

}  // namespace Game
