/*
 * Puts one new ProjectSessionData into the container when initialized, for other systems to fetch
 * and share; with a null container nothing is registered.
 */
#include "game/flow/systems/InitializeProjectSessionDataSystem.h"

#include <memory>

#include "game/data/project/ProjectSessionData.h"

namespace Game {

InitializeProjectSessionDataSystem::InitializeProjectSessionDataSystem(Dalvo::IEventBus*,
                                                                       Dalvo::IDIContainer* diContainer)
    : diContainer_(diContainer) {}

void InitializeProjectSessionDataSystem::Initialize() {
    if (diContainer_) diContainer_->Register(std::make_shared<ProjectSessionData>());
}

}  // namespace Game
