#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/match/commands/MatchCommand.h"

namespace Game {

class GameplayWindow;

// A free text on the score view (a translation key, or shown as written), with its largest font
// size and the view's animation of that key; ready when the animation has played.
class GameShowCustomTextOnScoreViewCommand final : public MatchCommand {
public:
    GameShowCustomTextOnScoreViewCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                         Dalvo::DIContext diContext, std::string text, float fontSize,
                                         std::string animationKey);

    void PerformCommand() override;

private:
    void Done();

    std::string text_;
    float fontSize_;
    std::string animationKey_;
    std::shared_ptr<GameplayWindow> window_;
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
