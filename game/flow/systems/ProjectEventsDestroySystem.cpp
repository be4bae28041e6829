/*
 * Takes the event collector from the container once and has it clear destroyed events on each
 * Execute; without a container or collector, Execute does nothing.
 */
#include "game/flow/systems/ProjectEventsDestroySystem.h"

namespace Game {

ProjectEventsDestroySystem::ProjectEventsDestroySystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer)
    : diContainer_(diContainer) {}

void ProjectEventsDestroySystem::Initialize() {
    eventCollector_ = diContainer_ ? diContainer_->GetReference<Dalvo::EventCollector>() : nullptr;
}

void ProjectEventsDestroySystem::Execute() {
    if (eventCollector_) eventCollector_->ClearDestroyed();
}

}  // namespace Game
