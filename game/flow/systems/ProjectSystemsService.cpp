/*
 * Owns the two save systems and runs them from the frame host's update event. OnInitialize
 * resolves the dependencies, builds the systems and subscribes Execute last, so no frame sees them
 * half built. OnDeinitialize goes the other way: it unsubscribes, then destroys them.
 */
#include "game/flow/systems/ProjectSystemsService.h"

#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "game/data/services/SaveDataService.h"

namespace Game {

// The update callback captures this, so it must be removed even if OnDeinitialize never ran.
ProjectSystemsService::~ProjectSystemsService() { Detach(); }

void ProjectSystemsService::OnInitialize() {
    frameHost_ = environment_.frameHost ? environment_.frameHost : ::Core::FrameHost();
    auto saveDataService = environment_.saveDataService ? environment_.saveDataService
                                                        : ::Core::GetService<Services::SaveDataService>();
    if (!frameHost_) throw Halvoran::InvalidOperationException("The game's systems need the frame host service.");
    if (!saveDataService) throw Halvoran::InvalidOperationException("The game's systems need the save data service.");
    // Only a reference is taken; a bus given through environment_ is kept alive by that member.
    IEventBus& bus = environment_.bus ? *environment_.bus : EventBusSingleton<ProjectEventBus>::Instance();
    saveAllSystem_.emplace(bus, saveDataService);
    saveRetrySystem_.emplace(std::move(saveDataService));
    updateToken_ = frameHost_->Update().Add([this] { Execute(); });
}

void ProjectSystemsService::OnDeinitialize() {
    Detach();
    saveAllSystem_.reset();
    saveRetrySystem_.reset();
}

// Before initialization and after deinitialization the systems are empty, and a call does nothing.
void ProjectSystemsService::Execute() {
    if (saveAllSystem_) saveAllSystem_->Execute();
    if (saveRetrySystem_) saveRetrySystem_->Execute();
}

void ProjectSystemsService::Detach() {
    if (updateToken_ && frameHost_) frameHost_->Update().Remove(updateToken_);
    // An empty token makes the next Detach do nothing, as when the destructor follows
    // OnDeinitialize.
    updateToken_ = {};
}

}  // namespace Game
