#pragma once

#include <memory>

#include "game/data/ai/AiGameplayConfig.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class AiStateData;
class BowlingBallsController;
class GameplayConfigsProviderService;
class IAiDraws;
class IThrowAimSource;
class PinsController;

// Aims the opponent's ball: a ball that can rotate is turned, through the HUD's aim control, at
// a random standing pin give or take the venue's offset, and the aiming path is rebuilt. From
// then on only the throw remains.
class GameAiRotateBallReactSystem final : public MatchReactiveSystem<GameAiRotateBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameAiRotateBallEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<AiStateData> aiState_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<IThrowAimSource> aim_;
    std::shared_ptr<IAiDraws> draws_;
    AiParamsPerArena aiParams_;
};

}  // namespace Game
