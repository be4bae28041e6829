#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/match/ThrowLevel.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class AccuracyObjectHideController;
class BowlingBallBase;
class BowlingBallsController;
class CharacterControllerBase;
class GameBallTrajectoryController;
class GameMainCameraController;
class GameModesConfigProviderService;
class GameplayConfigsProviderService;
class GameplayScoreAnnouncerService;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
struct GameplayReleaseData;

}  // namespace Game

namespace Halvoran::UI {
class IUIService;
}

namespace Game {

// The release, the last of a pass: the turn's ball is animating with the mode's wait, the release
// is recorded with the gauge's rating (a Perfect of the player counts), the throw controls go and
// the overlay fades with the rating. The ball goes back into the bowler's hand, the bowler steps
// to its line and swings, and the ball leaves down the aiming path at the swing's release moment.
// What lands after its turn moved on does nothing. A tutorial's throwing step takes its message
// away as the ball goes.
class GameThrowEndedReactSystem final : public MatchReactiveSystem<GameThrowEndedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // How far behind its model the ball goes into the hand.
    static constexpr float HandBehindModel = 2.1F;

    // The release speed of a power factor (clamped to 0..1) between the configuration's least
    // and greatest speed multipliers.
    static float ReleaseSpeed(float powerFactor, const glm::vec2& speedRange);

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    // The release's rating.
    ThrowLevel Record(const GameThrowEndedEvent& release);
    void HideTutorialMessage() const;
    void HideThrowHud(ThrowLevel level);
    void Swing(const ::Engine::Ref<BowlingBallBase>& ball, const GameThrowEndedEvent& release);

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayReleaseData> release_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<CharacterControllerBase> characters_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<AccuracyObjectHideController> accuracyObjects_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameModesConfigProviderService> modes_;
    // Without it a release is rated Bad.
    std::shared_ptr<GameplayScoreAnnouncerService> announcer_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
