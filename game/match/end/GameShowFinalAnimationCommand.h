#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/commands/MatchCommand.h"

namespace Game {

class BowlingBallsController;
class CharacterControllerBase;
class GameBallInfoController;
class GameIntroCameraController;
class GameMainCameraController;
class GameplayStateData;
struct GameIntroAnimationConfig;
struct GameplayRoundRulesConfigData;

// The closing shot of a match: the balls and their labels go, both bowlers stand at their
// places, the intro camera flies to them, and the winner cheers while the loser sighs (both stand
// idle after a draw). It ends when the player's bowler has finished its reaction, at once after a
// draw or when there is nothing to film, and gives the main camera back.
class GameShowFinalAnimationCommand final : public MatchCommand {
public:
    GameShowFinalAnimationCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                  Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    void OnShotReached();
    void Finish();

    std::shared_ptr<GameIntroAnimationConfig> animation_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<GameMainCameraController> mainCamera_;
    std::shared_ptr<GameIntroCameraController> introCamera_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameBallInfoController> ballInfo_;
    std::shared_ptr<CharacterControllerBase> characters_;
    // The camera's and the bowler's callbacks may come after the queue has dropped the command.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
