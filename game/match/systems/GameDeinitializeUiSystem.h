#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// The match's windows let go of the match when it is torn down: the HUD ends its match, the
// in-match settings close at once and the tutorial overlay ends its match; a window that is not
// there is skipped.
class GameDeinitializeUiSystem final : public Dalvo::ITearDownSystem, private MatchContextLookup {
public:
    GameDeinitializeUiSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : MatchContextLookup(diContainer, diContext) {}

    void TearDown() override;
};

}  // namespace Game
