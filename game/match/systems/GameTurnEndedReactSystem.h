#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchDelay.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class EmotesConfigProviderService;
class GameMainCameraController;
class GameplayStateData;
class GameplayWindow;
class HapticsControllerService;

// The turn is over: input stops, the chosen ball's effects go out and, unthrown, the camera lets
// it go; the HUD stops showing a throw; the computer may send an emote. After the scoring wait
// the throw is scored and the possession checked. Leaving the match during the wait cancels it.
class GameTurnEndedReactSystem final : public MatchReactiveSystem<GameTurnEndedEvent>, public Dalvo::ITearDownSystem {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // Between the turn's end and its scoring.
    static constexpr float ScoringWait = 0.9F;

    void Initialize() override;
    void TearDown() override { delay_.Cancel(); }

protected:
    void Execute(Events& events) override;

private:
    void Score();

    MatchDelay delay_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<HapticsControllerService> haptics_;
    std::shared_ptr<EmotesConfigProviderService> emotes_;
};

}  // namespace Game
