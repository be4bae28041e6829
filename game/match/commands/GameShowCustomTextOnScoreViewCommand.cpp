/*
 * Shows one text on the score view and holds the command open until the view reports back. Both
 * ways out, the missing view and the played animation, go through Done.
 */
#include "game/match/commands/GameShowCustomTextOnScoreViewCommand.h"

#include <utility>

#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

GameShowCustomTextOnScoreViewCommand::GameShowCustomTextOnScoreViewCommand(Dalvo::IEventBus* bus,
                                                                           Dalvo::IDIContainer* diContainer,
                                                                           Dalvo::DIContext diContext, std::string text,
                                                                           float fontSize, std::string animationKey)
    : MatchCommand(bus, diContainer, diContext),
      text_(std::move(text)),
      fontSize_(fontSize),
      animationKey_(std::move(animationKey)),
      window_(FromMatch<GameplayWindow>()) {}

void GameShowCustomTextOnScoreViewCommand::Done() {
    // Makes a repeated call harmless: the command finishes and becomes ready once.
    if (IsFinished()) return;
    FinishCommand();
    MakeReady();
}

void GameShowCustomTextOnScoreViewCommand::PerformCommand() {
    // With no view there would be no callback, so the command has to end here or it would never
    // become ready.
    if (!window_ || !window_->view.scoreView) {
        Done();
        return;
    }
    window_->view.scoreView->ShowText(text_, fontSize_, animationKey_, guard_.Guard([this] { Done(); }));
}

}  // namespace Game
