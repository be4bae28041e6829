#include "game/flow/systems/ProjectDataSaveAllSystem.h"

#include "game/data/services/SaveDataService.h"
#include "game/data/events/ProjectEvents.h"

namespace Game {

void ProjectDataSaveAllSystem::Execute() {
    const auto requests = bus_.Gather<DataSaveAllRequestEvent>();
    if (requests.empty()) return;
    bool force = false;
    for (const auto& request : requests) {
        force = force || request->Force;
        request->MarkDestroyed();
    }
    if (saveDataService_) saveDataService_->TrySaveData(force);
}

void ProjectDataSaveRetrySystem::Execute() {
    if (saveDataService_) saveDataService_->TrySaveDataIfAnyWaiting();
}

}  // namespace Game
