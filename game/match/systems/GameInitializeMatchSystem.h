#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// The match's initialization, first of the match systems and in its order: the main camera,
// the aiming path, the pin rack stood on the default layout, the balls, then the HUD, shown at
// once. Everything comes from the match context. Each side's statistics reach the balls next,
// through InitializeGameplayStatsSystem.
class GameInitializeMatchSystem final : public Dalvo::IInitializeSystem,
                                        private MatchContextLookup {
public:
    GameInitializeMatchSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;
};

}  // namespace Game
