#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class GameplayConfigsProviderService;
class GameplayRoundRulesConfigData;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
class PinsController;

// The thrower's round begins: its counters move on (in practice the player stays in round 1),
// a fresh rack stands, laid out and weighted by the round's rules at its first possession, the
// thrower's pin diagram is cleared and, outside a tie-break, shown with the score boards; then
// the first turn starts.
class GameRoundStartedReactSystem final : public MatchReactiveSystem<GameRoundStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

    // The generic layouts span the lane from its start to its end, across its width.
    static constexpr glm::vec2 LaneStartEnd{0.0F, 18.0F};
    static constexpr glm::vec2 LaneLeftRight{-0.5F, 0.5F};
    // The scenario whose pins stay between rounds.
    static constexpr const char* AccuracyScenario = "Accuracy";

private:
    void ApplyRoundLayout() const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayRoundRulesConfigData> rules_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<PinsController> pins_;
};

}  // namespace Game
