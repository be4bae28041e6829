#pragma once

#include <memory>
#include <vector>

#include "base/LifetimeGuard.h"
#include "game/data/match/ThrowResult.h"
#include "game/match/commands/MatchCommand.h"

namespace Halvoran::UI::Utils {
struct RelativeFollowers;
}  // namespace Halvoran::UI::Utils

namespace Game {

class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;

// The scored throw on the HUD: its score cell and knocked pins on the thrower's panel (outside a
// tutorial), then the result text with the pin points; ready when the text has played, the HUD's
// followers gliding home.
class GameShowResultTextCommand final : public MatchCommand {
public:
    GameShowResultTextCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext,
                              std::vector<int> hitPinsIndexes, int allRoundPoints, int standardRoundPoints,
                              ThrowResult result);

    void PerformCommand() override;
    void FinishCommand() override;

private:
    std::vector<int> hitPinsIndexes_;
    int allRoundPoints_;
    int standardRoundPoints_;
    ThrowResult result_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<Halvoran::UI::Utils::RelativeFollowers> followers_;
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
