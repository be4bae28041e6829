#pragma once

#include <memory>

#include "base/Event.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class AccuracyObjectHideController;
class BowlingBallsController;
class GameBallInfoController;
class GameBallTrajectoryController;
class GameMainCameraController;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
struct GameplayReleaseData;

// The start of a turn's ball choosing (also after the ball-change button): the balls go back to
// their choose spots, the aiming and throw controls go, the labels over the balls come, and the
// camera returns to the choose-ball pose, except on the very first turn of a match the player
// opens, which keeps the intro's pose. It also keeps the turn's serial: the serial rises here and
// when a turn ends, so that what the throw phase began in an earlier turn finds it stale.
class GameStartChoosingBallReactSystem final : public MatchReactiveSystem<GameStartChoosingBallEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    bool MovesTheCamera() const;
    bool AutoPickup() const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameBallInfoController> ballInfo_;
    std::shared_ptr<AccuracyObjectHideController> accuracyObjects_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<GameplayReleaseData> release_;
    // At once on the fire, not on this system's turn: a completion due in the same frame as the
    // time-out already finds the turn over.
    Halvoran::ScopedSubscription turnEnded_;
};

}  // namespace Game
