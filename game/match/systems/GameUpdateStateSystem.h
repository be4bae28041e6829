#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

class BowlingBallsController;
class GameBallTrajectoryController;
class GameplayConfigsProviderService;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
class IInternetConnectionSource;
class PinsController;

// Every frame while online: the throw clock runs down from the turn's start to the release and
// ends the turn when it has run out; after the release the roll ends the turn once ball and pins
// are at rest or its own clock has run out. Then, in the player's own possession, the idle hint:
// the hand on the suggested ball while choosing, on the ball (or an aim arrow) while aiming.
class GameUpdateStateSystem final : public Dalvo::IInitializeSystem,
                                    public Dalvo::IExecuteSystem,
                                    private MatchContextLookup {
public:
    GameUpdateStateSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    // Where the idle hand sits against the ball it points at.
    static constexpr glm::vec2 ChooseHintOffset{0.0F, 1.0F};
    static constexpr glm::vec2 PullHintOffset{0.0F, -390.0F};
    static constexpr float HeavyAimHintOffset = 180.0F;

    void Initialize() override;
    void Execute() override;

private:
    bool Connected() const;
    void CheckBallState();
    void UpdateCallToAction();
    void ShowAimHint();

    Dalvo::IEventBus* eventBus_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    // The application's internet flag; none: always online.
    std::shared_ptr<IInternetConnectionSource> connection_;
};

}  // namespace Game
