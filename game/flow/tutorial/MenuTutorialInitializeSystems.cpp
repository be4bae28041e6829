/*
 * Registers one fresh tutorial object per system in the container, where other code can look it up
 * by type; without a container, both systems do nothing.
 */
#include <memory>

#include "game/flow/tutorial/InitializeMenuTutorialDataSystem.h"
#include "game/flow/tutorial/InitializeTutorialFocusPointsHolderSystem.h"
#include "game/flow/tutorial/MenuTutorialData.h"
#include "game/flow/tutorial/TutorialFocusPointsHolder.h"

namespace Game {

void InitializeTutorialFocusPointsHolderSystem::Initialize() {
    if (diContainer_) diContainer_->Register(std::make_shared<TutorialFocusPointsHolder>());
}

void InitializeMenuTutorialDataSystem::Initialize() {
    if (diContainer_) diContainer_->Register(std::make_shared<MenuTutorialData>());
}

}  // namespace Game
