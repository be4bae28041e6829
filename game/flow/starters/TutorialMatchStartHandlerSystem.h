#pragma once

#include <cstddef>

#include "game/data/events/MatchEvents.h"
#include "game/flow/starters/TutorialMatchStarter.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// The first tutorial match ("Pitcher"), started by the initial loading: the player in the own
// equipment against the training opponent on the first arena of the tutorial's stake.
class TutorialMatchStartHandlerSystem final : public Dalvo::ReactiveSystem<TutorialMatchStartEvent>,
                                              public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<TutorialMatchStartEvent>::Execute;

    // The arena of the tutorial's first stake the first tutorial is played on.
    static constexpr std::size_t TutorialArenaIndex = 0;
    // The venue whose equipment the training opponent wears.
    static constexpr int OpponentEquipmentVenue = 0;

    TutorialMatchStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
        : ReactiveSystem(bus), starter_(container) {}

    // Takes the services from the global context.
    void Initialize() override { starter_.Initialize(); }

protected:
    void Execute(Events& events) override;

private:
    TutorialMatchStarter starter_;
};

}  // namespace Game
