#pragma once

#include "game/flow/transitions/TransitionRecipeSlots.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The scene transitions of the project cascade: the end handler before the start handler, so
// that an end and a start in one pass queue the way out before the way into the next match.
class ProjectTransitionSystems : public Dalvo::SystemsCascadeData {
public:
    ProjectTransitionSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                             const TransitionRecipeSlots& slots = {});
};

}  // namespace Game
