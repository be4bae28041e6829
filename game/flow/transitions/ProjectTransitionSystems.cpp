/*
 * Puts the end and start transition handlers into the project's cascade, giving both the same bus,
 * container and recipe slots, so one set of replacement steps serves both.
 */
#include "game/flow/transitions/ProjectTransitionSystems.h"

#include "game/flow/transitions/TransitionEndGameHandlerSystem.h"
#include "game/flow/transitions/TransitionStartGameHandlerSystem.h"

namespace Game {

ProjectTransitionSystems::ProjectTransitionSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                                   const TransitionRecipeSlots& slots) {
    Emplace<TransitionEndGameHandlerSystem>(eventBus, diContainer, slots);
    Emplace<TransitionStartGameHandlerSystem>(eventBus, diContainer, slots);
}

}  // namespace Game
