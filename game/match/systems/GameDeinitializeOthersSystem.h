/*
 * Declares a system that acts at teardown alone; it keeps no fields of its own and finds its
 * service through the privately inherited lookup, built from the container and the match context.
 */
#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// The crowd falls silent with the match.
class GameDeinitializeOthersSystem final : public Dalvo::ITearDownSystem, private MatchContextLookup {
public:
    GameDeinitializeOthersSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : MatchContextLookup(diContainer, diContext) {}

    void TearDown() override;
};

}  // namespace Game
