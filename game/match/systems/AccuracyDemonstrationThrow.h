#pragma once

#include <functional>
#include <memory>

#include "base/LifetimeGuard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Game {

class BowlingBallsController;
class GameAllBallsInfoPaneWindow;
class GameplayConfigsProviderService;
class GameplayWindow;
class PinsController;

// The scripted throw that opens the accuracy tutorial: a heavy ball model rolls down the lane,
// the rack's middle groups are pushed over so that a split stands, the HUD shows the split's
// result, the accuracy ball's lock opens, and then done runs. Nothing runs once the owner has let
// it go.
class AccuracyDemonstrationThrow {
public:
    static constexpr const char* BallModelName = "DefaultHeavy_Ball";
    // Where the model starts under the balls controller, and the lane depth it rolls to.
    static constexpr float StartHeight = 0.109F;
    static constexpr float EndZ = 22.0F;
    static constexpr float RollSeconds = 1.5F;
    static constexpr float RollTurnsDegrees = 3600.0F;
    // When, into the roll, the middle of the rack falls, and when the result shows.
    static constexpr float PinsPushAt = 1.15F;
    static constexpr float ResultAt = 1.3F;
    static constexpr int PinsPushForce = 120;
    static constexpr int SplitPoints = 6;

    struct Collaborators {
        std::shared_ptr<GameplayConfigsProviderService> configs;
        std::shared_ptr<BowlingBallsController> balls;
        std::shared_ptr<PinsController> pins;
        std::shared_ptr<GameplayWindow> hud;
        std::shared_ptr<GameAllBallsInfoPaneWindow> ballsPane;
    };

    AccuracyDemonstrationThrow() = default;
    AccuracyDemonstrationThrow(const AccuracyDemonstrationThrow&) = delete;
    AccuracyDemonstrationThrow& operator=(const AccuracyDemonstrationThrow&) = delete;
    ~AccuracyDemonstrationThrow();

    // Starts the throw; a missing part is skipped, so done always comes.
    void Play(Collaborators collaborators, std::function<void()> done);
    // The rolling model; none before Play or when its model could not be loaded.
    const ::Engine::Ref<::Engine::GameObject>& Model() const { return model_; }

private:
    void SpawnModel();
    void ShowResult();
    void UnlockAccuracyBall();

    Collaborators parts_;
    std::function<void()> done_;
    ::Engine::Ref<::Engine::GameObject> model_;
    ::Engine::Tweening::Sequence sequence_;
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
