#pragma once

#include <memory>

#include "game/data/ai/AiGameplayConfig.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class AiStateData;
class BowlingBallsController;
class GameplayConfigsProviderService;
class GameplayStateData;
class IAiDraws;
struct GameplayRoundRulesConfigData;

// Takes a ball for the opponent as a touch on a ball would: the one suited to the last result
// with the venue's chance (always when balls are picked automatically), else any; a forced ball
// overrides both. Then draws whether an extra sideways move follows.
class GameAiPickupBallReactSystem final : public MatchReactiveSystem<GameAiPickupBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameAiPickupBallEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<AiStateData> aiState_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<AiGameplayConfig> aiConfig_;
    std::shared_ptr<IAiDraws> draws_;
    AiParamsPerArena aiParams_;
};

}  // namespace Game
