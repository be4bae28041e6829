#include "game/flow/systems/StartInitialLoadingSystem.h"

#include "framework/logging/Log.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/InitializeSpriteProviderLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"
#include "game/flow/WaitForPlayerDataLoaderCommand.h"

namespace Game {

StartInitialLoadingSystem::StartInitialLoadingSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                     Environment environment)
    : ReactiveSystem(bus), diContainer_(diContainer), environment_(std::move(environment)) {}

void StartInitialLoadingSystem::Initialize() {
    if (!diContainer_) return;
    loaderQueue_ = diContainer_->GetReference<Dalvo::LoaderQueue>();
    sessionData_ = diContainer_->GetReference<ProjectSessionData>();
}

void StartInitialLoadingSystem::Execute(Events&) {
    if (!sessionData_ || !sessionData_->FirstLoadRequired) return;
    if (!loaderQueue_) {
        Halvoran::Log::Error("StartInitialLoadingSystem: there is no loader queue, the initial loading can't start.");
        return;
    }
    const auto& services = environment_;
    auto& steps = loaderQueue_->Steps;
    steps.push_back(std::make_shared<WaitForPlayerDataLoaderCommand>(
        eventBus, WaitForPlayerDataLoaderCommand::Environment{.dataService = services.dataService,
                                                              .states = services.states,
                                                              .userSaveDataService = services.userSaveDataService}));
    steps.push_back(std::make_shared<LoadMainStateLoaderCommand>(eventBus, services.states));
    steps.push_back(std::make_shared<InitializeSpriteProviderLoaderCommand>(eventBus));
    steps.push_back(std::make_shared<InitialLoadingEndLoaderCommand>(
        eventBus, InitialLoadingEndLoaderCommand::Environment{.saveDataService = services.saveDataService,
                                                              .userSaveDataService = services.userSaveDataService}));
    loaderQueue_->SetIsStarted(true);
    sessionData_->FirstLoadRequired = false;
}

}  // namespace Game
