/*
 * Records that the first launch is over, opens saving and then refreshes the total of played
 * matches. The order matters: the changed flag and its save request must come before Unlock(),
 * which performs the remembered save.
 */
#include "game/flow/InitialLoadingEndLoaderCommand.h"

#include "framework/logging/Log.h"

namespace Game {

namespace {

// Only logs a missing service and returns the same pointer, so the caller must still test it for
// null.
template <typename T>
const std::shared_ptr<T>& Installed(const std::shared_ptr<T>& service, const char* name) {
    if (!service) Halvoran::Log::ErrorFormat("InitialLoadingEndLoaderCommand: no {0} is installed.", name);
    return service;
}

}  // namespace

void InitialLoadingEndLoaderCommand::PerformStep() {
    const auto& saveData = Installed(environment_.saveDataService, "SaveDataService");
    const auto& userData = Installed(environment_.userSaveDataService, "UserSaveDataService");

    if (userData) {
        // The flag is a pointer that stays null until the player's data has loaded.
        if (!userData->FirstLaunch)
            Halvoran::Log::Error(
                "InitialLoadingEndLoaderCommand: the player data is not loaded, the first launch can't be recorded.");
        else if (userData->FirstLaunch->Value()) {
            userData->FirstLaunch->SetValue(false);
            // Saving is still held here: the request is remembered and performed by the unlock.
            if (saveData) saveData->TrySaveData(false);
        }
    }
    stepFinished_ = true;
    if (saveData) saveData->Unlock();
    if (userData) userData->RefreshPlayedMatchesInTotal(false);
}

}  // namespace Game
