#pragma once

#include <cstdint>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// The match's initialization, first of the match systems and in its order: the main camera,
// the aiming path, the pin rack stood on the default layout, the balls with each side's
// statistics, then the HUD, shown at once. Everything comes from the match context.
class GameInitializeMatchSystem final : public Dalvo::IInitializeSystem,
                                        private MatchContextLookup {
public:
    // Until a match carries each side's equipment, both bowl with starter equipment: every
    // statistic at the least the ball curves know.
    static constexpr std::int32_t StarterStatistic = 10;

    GameInitializeMatchSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;
};

}  // namespace Game
