#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The match systems in the match loop's order, built with the match's bus, the container and
// the match context: the match's initialization; the turn's ball choice, pull start and
// release; the simulation's own systems (aiming path, camera direction, ball states, pin
// clatter); the launch, after the aiming path has taken the release; and last the turn's start,
// once everything else has initialized. The possessions, rounds and scoring come here with the
// match loop.
class GameSystemCascadeData : public Dalvo::SystemsCascadeData {
public:
    GameSystemCascadeData(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

}  // namespace Game
