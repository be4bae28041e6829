#include "game/flow/WaitForPlayerDataLoaderCommand.h"

#include "framework/logging/Log.h"

namespace Game {

WaitForPlayerDataLoaderCommand::WaitForPlayerDataLoaderCommand(Dalvo::IEventBus* bus, Environment environment)
    : LoaderStep(bus), environment_(std::move(environment)) {}

void WaitForPlayerDataLoaderCommand::PerformStep() {
    const auto& data = environment_.dataService;
    if (!data) {
        Halvoran::Log::Error("InitialLoading: no data service is installed, the player data can't load.");
        return;
    }
    // A patch that takes the data node away gets here, and the player must be told why the
    // game stays where it is.
    if (data->DefaultCloudContainerKey().empty()) {
        Halvoran::Log::Error(
            "InitialLoading: the data configuration names no default cloud container, so the player data can't load "
            "and the game stays in its initial state.");
    }
}

// The data service reports its containers initialized before the services that set up their
// properties on that report have run; the user-data service's own flag says they have.
bool WaitForPlayerDataLoaderCommand::IsReady() {
    const auto& data = environment_.dataService;
    if (!data || !data->IsContainerInitialized(data->DefaultCloudContainerKey())) return false;
    if (environment_.userSaveDataService && !environment_.userSaveDataService->IsDataLoaded()) return false;
    return !(environment_.states && environment_.states->IsSwitchingState());
}

}  // namespace Game
