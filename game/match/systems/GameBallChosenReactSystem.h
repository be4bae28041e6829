#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::UI::Utils {
struct RelativeFollowers;
}  // namespace Halvoran::UI::Utils

namespace Game {

class AccuracyObjectHideController;
class BowlingBallBase;
class BowlingBallsController;
class GameBallInfoController;
class GameBallTrajectoryController;
class GameMainCameraController;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
struct GameTutorialStepData;

// The ball choice of a turn, the last of a pass: a newly chosen ball rolls to the throw spot and
// the camera takes it to the thrower, after which the ball is positioned with the aiming path and
// the aim control; picking the held ball again returns to positioning at once. A choice before the
// turn's choosing is dropped, and a camera move that lands after its turn moved on does nothing.
// A tutorial's ball-choosing step takes only the ball it asks for and ends with it, the roll to
// the thrower ends its own step, and the steps of the drag and the pull keep the aim control off.
class GameBallChosenReactSystem final : public MatchReactiveSystem<GameBallChosenEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void TakeNewBall(const GameBallChosenEvent& chosen, bool input);
    void OnBallHandled();
    // False for a choice the tutorial's step does not take; ends a ball-choosing step it takes.
    bool PassesTutorialStep(const GameBallChosenEvent& chosen);
    // The current (or next) step of a running tutorial; none outside one.
    const GameTutorialStepData* TutorialStep(bool next) const;
    bool CanRotate(const BowlingBallBase& ball, const GameTutorialStepData* step) const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameBallInfoController> ballInfo_;
    std::shared_ptr<AccuracyObjectHideController> accuracyObjects_;
    std::shared_ptr<Halvoran::UI::Utils::RelativeFollowers> followers_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    // The camera's hand-over may end after the match has let the system go.
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
