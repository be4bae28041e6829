/*
 * Turns save requests into calls on SaveDataService and offers a waiting save another try on each
 * pass. Both systems fetch the service through SaveGate in Initialize; until that has found one,
 * their Execute saves nothing.
 */
#include "game/flow/systems/ProjectDataSaveAllSystem.h"

#include "framework/logging/Log.h"
#include "game/data/services/SaveDataService.h"

namespace Game {

namespace {

std::shared_ptr<Services::SaveDataService> SaveGate(const Dalvo::IDIContainer* container, const char* system) {
    auto service = container ? container->GetReference<Services::SaveDataService>() : nullptr;
    if (!service) Halvoran::Log::ErrorFormat("{0}: no SaveDataService is installed, nothing will be saved.", system);
    return service;
}

}  // namespace

ProjectDataSaveAllSystem::ProjectDataSaveAllSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
    : ReactiveSystem(bus), diContainer_(diContainer) {}

void ProjectDataSaveAllSystem::Initialize() { saveDataService_ = SaveGate(diContainer_, "ProjectDataSaveAllSystem"); }

void ProjectDataSaveAllSystem::Execute(Events& events) {
    bool force = false;
    // One forced request forces the whole try: Force values of false, true, false end in a single
    // TrySaveData(true). Requests are marked destroyed even without a service, so they don't pile
    // up waiting for one.
    for (const auto& request : events) {
        force = force || request->Force;
        request->IsDestroyed = true;
    }
    if (saveDataService_) saveDataService_->TrySaveData(force);
}

ProjectDataSaveRetrySystem::ProjectDataSaveRetrySystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer)
    : diContainer_(diContainer) {}

void ProjectDataSaveRetrySystem::Initialize() { saveDataService_ = SaveGate(diContainer_, "ProjectDataSaveRetrySystem"); }

void ProjectDataSaveRetrySystem::Execute() {
    if (saveDataService_) saveDataService_->TrySaveDataIfAnyWaiting();
}

}  // namespace Game
