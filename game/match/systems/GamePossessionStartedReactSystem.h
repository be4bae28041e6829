#pragma once

#include <memory>
#include <vector>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"
#include "platform/engine/Ref.h"

namespace Game {

class ActionMaterialChanger;
class BowlingBallsController;
class CharacterControllerBase;
class GameModesConfigProviderService;
class GameplayRoundRulesConfigData;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
class HapticsControllerService;

// A side takes the lane: it throws now (always the player in practice), the round rules of the
// current index come into force the first time the index is played, the HUD greets the
// possession, the balls, the bowler and the arena's colours go to the side, and its round starts.
class GamePossessionStartedReactSystem final : public MatchReactiveSystem<GamePossessionStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    // The entry of the rules at CurrentRoundIndex into force, once per index.
    void ApplyRoundRules();

    // The round-rules index whose configurations were last put in force.
    int lastRoundIndex_ = -1;
    std::vector<::Engine::Ref<ActionMaterialChanger>> materialChangers_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayRoundRulesConfigData> rules_;
    std::shared_ptr<GameModesConfigProviderService> modes_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<HapticsControllerService> haptics_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<CharacterControllerBase> characters_;
};

}  // namespace Game
