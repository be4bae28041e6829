#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class AiGameplayConfig;
class AiStateData;
class BowlingBallsController;
class GameplayConfigsProviderService;
class IAiDraws;

// Slides the opponent's held ball to a random spot of the arena's ball range, kept clear of its
// ends; a ball that can focus stays where it is.
class GameAiPositionBallReactSystem final : public MatchReactiveSystem<GameAiPositionBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameAiPositionBallEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<AiStateData> aiState_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<AiGameplayConfig> aiConfig_;
    std::shared_ptr<IAiDraws> draws_;
};

}  // namespace Game
