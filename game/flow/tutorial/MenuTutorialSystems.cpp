/*
 * Adds three systems to the cascade, each given the same bus and container; the two that
 * initialize tutorial data go in before the one that reacts to the start.
 */
#include "game/flow/tutorial/MenuTutorialSystems.h"

#include "game/flow/tutorial/InitializeMenuTutorialDataSystem.h"
#include "game/flow/tutorial/InitializeTutorialFocusPointsHolderSystem.h"
#include "game/flow/tutorial/MenuTutorialStartedReactSystem.h"

namespace Game {

MenuTutorialSystems::MenuTutorialSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    Emplace<InitializeTutorialFocusPointsHolderSystem>(eventBus, diContainer);
    Emplace<InitializeMenuTutorialDataSystem>(eventBus, diContainer);
    Emplace<MenuTutorialStartedReactSystem>(eventBus, diContainer);
}

}  // namespace Game
