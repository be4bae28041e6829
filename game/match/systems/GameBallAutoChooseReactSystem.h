#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"
#include "platform/engine/Ref.h"

namespace Game {

class BowlingBallBase;
class BowlingBallsController;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
struct GameplayRoundRulesConfigData;

// Picks the thrower's ball in the same pass, without a wait: the opponent picks its own (it is
// asked to), the player gets the developer's forced ball, else the round's forced ball, else the
// ball that suits the last throw; in a tutorial, the ball its ball-choosing step asks for (the one
// that suits the last throw while it waits for points). The chosen-ball system takes the choice in the next pass. It
// tears down with the systems that may hold delayed work: a choice made in the run that ends the
// match is dropped with the match rather than left for a later one.
class GameBallAutoChooseReactSystem final : public MatchReactiveSystem<GameBallAutoChooseEvent>,
                                            public Dalvo::ITearDownSystem {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;
    // Lets go of the match's records, so that nothing is chosen once the match has ended.
    void TearDown() override;

protected:
    void Execute(Events& events) override;

private:
    ::Engine::Ref<BowlingBallBase> TutorialChoice() const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
};

}  // namespace Game
