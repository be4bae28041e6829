#pragma once

#include <functional>
#include <memory>

#include "game/framework/bus/BusSource.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// Where the matchmaking screen finds what it reaches beyond its widgets, asked for at each use:
// the project's injection container holds the services it calls (the window and audio services,
// the frame host that runs its countdowns, the player's data and identity, the matchmaking
// module, the avatars, the match-entry service, the lobby's pages and popup queue) and the
// session's entry fee and prize; the cancel is fired on the project's bus. The registration
// gives it the application's one container and bus.
struct OpponentDrawEnvironment {
    std::function<Dalvo::IDIContainer*()> projectContainer;
    Dalvo::BusSource projectBus;

    // The object registered under T in the global context; none without it or a container.
    template <typename T>
    std::shared_ptr<T> Get() const {
        auto* container = projectContainer ? projectContainer() : nullptr;
        return container ? container->GetReference<T>() : nullptr;
    }
};

}  // namespace Game
