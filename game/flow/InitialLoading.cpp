#include "game/flow/InitialLoading.h"

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "game/flow/InitialLoadingEndLoaderCommand.h"
#include "game/flow/LoadMainStateLoaderCommand.h"

namespace Game {

namespace {

template <typename T>
std::shared_ptr<T> OrService(std::shared_ptr<T> given) {
    return given ? std::move(given) : Core::GetService<T>();
}

// The data service reports its containers initialized before the services that set up their
// properties on that report have run; the user-data service's own flag says they have.
bool IsCloudDataLoaded(const InitialLoading::Environment& environment) {
    const auto& data = environment.dataService;
    if (!data || !data->IsContainerInitialized(data->DefaultCloudContainerKey())) return false;
    return !environment.userSaveDataService || environment.userSaveDataService->IsDataLoaded();
}

}  // namespace

Halvoran::Routine InitialLoading::Start(Environment environment) {
    if (!environment.frameHost) environment.frameHost = Core::FrameHost();
    if (!environment.frameHost) {
        Halvoran::Log::Warning("InitialLoading: no frame host is installed, the initial loading can't run.");
        return nullptr;
    }
    if (!environment.dataService) environment.dataService = Core::Data();
    if (!environment.states) environment.states = Core::States();
    environment.saveDataService = OrService(std::move(environment.saveDataService));
    environment.userSaveDataService = OrService(std::move(environment.userSaveDataService));
    if (!environment.dataService)
        Halvoran::Log::Error("InitialLoading: no data service is installed, the player data can't load.");
    auto frameHost = environment.frameHost;
    return frameHost->StartRoutine(Run(std::move(environment)));
}

// The parameter lives in the routine's frame, which keeps the services for as long as it runs.
Halvoran::Routine InitialLoading::Run(Environment environment) {
    // Without a cloud container the wait below never ends; a patch that takes the data node away
    // gets there, and the player must be told why the game stays where it is.
    if (environment.dataService && environment.dataService->DefaultCloudContainerKey().empty()) {
        Halvoran::Log::Error(
            "InitialLoading: the data configuration names no default cloud container, so the player data can't load "
            "and the game stays in its initial state.");
    }
    // The state machine takes no new switch while it is still entering the initial state.
    co_await Halvoran::WaitUntil([&environment] {
        return IsCloudDataLoaded(environment) && !(environment.states && environment.states->IsSwitchingState());
    });

    LoadMainStateLoaderCommand loadMainState(environment.states);
    loadMainState.PerformStep();
    co_await Halvoran::WaitUntil([&loadMainState] { return loadMainState.IsReady(); });

    InitialLoadingEndLoaderCommand end({.saveDataService = environment.saveDataService,
                                        .userSaveDataService = environment.userSaveDataService});
    end.PerformStep();
}

}  // namespace Game
