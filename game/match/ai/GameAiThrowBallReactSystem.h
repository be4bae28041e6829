#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/data/ai/AiGameplayConfig.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/ai/AiForcedThrow.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class AiStateData;
class BowlingBallsController;
class GameplayConfigsProviderService;
class GameplayStateData;
class IAiDraws;
class IThrowAimSource;
class PinsController;

// The opponent's release. Without a plan the throw's power, angle and precision are random
// within the venue's limits; under a plan the turn's kind and the point gap pick one pin, the
// side of the rack or a miss, handed to the aiming path as points. Either way the throw ends
// the opponent's turn state.
class GameAiThrowBallReactSystem final : public MatchReactiveSystem<GameAiThrowBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameAiThrowBallEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void DecideForcedThrow(AiThrowType kind);
    void RandomThrow();
    void ForceMiss();
    void ForceOne();
    void ForceSide();
    void ForcedThrow(std::vector<glm::vec3> points);
    AiPathStart PathStart() const;

    std::shared_ptr<AiStateData> aiState_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<IThrowAimSource> aim_;
    std::shared_ptr<IAiDraws> draws_;
    std::shared_ptr<AiGameplayConfig> aiConfig_;
    AiParamsPerArena aiParams_;
};

}  // namespace Game
