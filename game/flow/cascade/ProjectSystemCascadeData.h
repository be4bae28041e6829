#pragma once

#include "game/flow/systems/MaintenanceCheckSystem.h"
#include "game/flow/systems/ProjectDataSaveAllSystem.h"
#include "game/flow/systems/StartInitialLoadingSystem.h"
#include "game/flow/transitions/TransitionRecipeSlots.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The project systems in their fixed order, which is the order of every hook: the command and
// loader queues first (so that every later system finds both, and the session data, in its own
// initialization), the match starters, the start of the initial loading, saving, and last the
// clean-up of the events handled in the pass.
class ProjectSystemCascadeData : public Dalvo::SystemsCascadeData {
public:
    // The hooks of the systems that take them (the systems' services come from the container).
    struct Environment {
        MaintenanceCheckSystem::Environment maintenance;
        // The transitions' steps of the background scenes and the match objects.
        TransitionRecipeSlots transitions;
    };

    ProjectSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                             Environment environment = {});
};

}  // namespace Game
