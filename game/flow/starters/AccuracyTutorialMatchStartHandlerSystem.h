#pragma once

#include <cstddef>

#include "game/data/events/MatchEvents.h"
#include "game/flow/starters/TutorialMatchStarter.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// The "Accuracy" tutorial match: the player in the own equipment against the training opponent,
// always on the second arena of the tutorial's stake, whatever arena the request names.
class AccuracyTutorialMatchStartHandlerSystem final
    : public Dalvo::ReactiveSystem<AccuracyTutorialMatchStartEvent>,
      public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<AccuracyTutorialMatchStartEvent>::Execute;

    // The arena of the tutorial's first stake the accuracy tutorial is played on.
    static constexpr std::size_t TutorialArenaIndex = 1;
    // The venue whose equipment the training opponent wears.
    static constexpr int OpponentEquipmentVenue = 1;

    AccuracyTutorialMatchStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
        : ReactiveSystem(bus), starter_(container) {}

    // Takes the services from the global context.
    void Initialize() override { starter_.Initialize(); }

protected:
    void Execute(Events& events) override;

private:
    TutorialMatchStarter starter_;
};

}  // namespace Game
