#pragma once

#include <memory>

#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/states/IStateService.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/UserSaveDataService.h"

namespace Game {

// Walks the initial loading's steps, one after another, as a routine on the frame host, from
// the moment the initial state has been entered until the main state is active. The
// steps that need the player's data wait until the cloud container has loaded: the game's
// properties (the first-launch flag among them) exist only from then on. The routine owns its
// steps, so it outlives the initial state, which the switch to the main state leaves.
class InitialLoading {
public:
    // What the loading runs on; an empty member means the facade's.
    struct Environment {
        std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost;
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        std::shared_ptr<Halvoran::States::IStateService> states;
        std::shared_ptr<Services::SaveDataService> saveDataService;
        std::shared_ptr<Services::UserSaveDataService> userSaveDataService;
    };

    // Starts the loading and returns its routine after the first step; none (with a warning)
    // when there is no frame host to run it on.
    static Halvoran::Routine Start(Environment environment = {});

private:
    static Halvoran::Routine Run(Environment environment);
};

}  // namespace Game
