#include "game/flow/systems/ProjectDataSaveAllSystem.h"

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "game/data/services/SaveDataService.h"

namespace Game {

namespace {

std::shared_ptr<Services::SaveDataService> SaveGate(const ProjectDataSaveEnvironment& environment,
                                                    const char* system) {
    if (environment.saveDataService) return environment.saveDataService;
    auto service = Core::GetService<Services::SaveDataService>();
    if (!service) Halvoran::Log::ErrorFormat("{0}: no SaveDataService is installed, nothing will be saved.", system);
    return service;
}

}  // namespace

ProjectDataSaveAllSystem::ProjectDataSaveAllSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer*,
                                                   Environment environment)
    : ReactiveSystem(bus), environment_(std::move(environment)) {}

void ProjectDataSaveAllSystem::Initialize() { saveDataService_ = SaveGate(environment_, "ProjectDataSaveAllSystem"); }

void ProjectDataSaveAllSystem::Execute(Events& events) {
    bool force = false;
    for (const auto& request : events) {
        force = force || request->Force;
        request->IsDestroyed = true;
    }
    if (saveDataService_) saveDataService_->TrySaveData(force);
}

ProjectDataSaveRetrySystem::ProjectDataSaveRetrySystem(Dalvo::IEventBus*, Dalvo::IDIContainer*,
                                                       Environment environment)
    : environment_(std::move(environment)) {}

void ProjectDataSaveRetrySystem::Initialize() {
    saveDataService_ = SaveGate(environment_, "ProjectDataSaveRetrySystem");
}

void ProjectDataSaveRetrySystem::Execute() {
    if (saveDataService_) saveDataService_->TrySaveDataIfAnyWaiting();
}

}  // namespace Game
