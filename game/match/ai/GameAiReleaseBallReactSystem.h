#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Game {

class AiStateData;

// Puts the opponent's ball back: the turn returns to choosing a ball, as after a human's
// second thoughts.
class GameAiReleaseBallReactSystem final : public MatchReactiveSystem<GameAiReleaseBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using Dalvo::ReactiveSystem<GameAiReleaseBallEvent>::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<AiStateData> aiState_;
};

}  // namespace Game
