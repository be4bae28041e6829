/*
 * Puts a scored throw on the HUD in two parts: the thrower's panel is updated at once, then the
 * result text plays and its callback ends the command. The ways out meet in the overridden
 * FinishCommand, which also releases the followers and makes the command ready.
 */
#include "game/match/commands/GameShowResultTextCommand.h"

#include <utility>

#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/GameplayWindow.h"
#include "ui/utils/RelativeFollower2D.h"

namespace Game {

GameShowResultTextCommand::GameShowResultTextCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                     Dalvo::DIContext diContext, std::vector<int> hitPinsIndexes,
                                                     int allRoundPoints, int standardRoundPoints, ThrowResult result)
    : MatchCommand(bus, diContainer, diContext),
      hitPinsIndexes_(std::move(hitPinsIndexes)),
      allRoundPoints_(allRoundPoints),
      standardRoundPoints_(standardRoundPoints),
      result_(result),
      stateData_(FromMatch<GameplayStateData>()),
      tutorialData_(FromMatch<GameplayTutorialData>()),
      window_(FromMatch<GameplayWindow>()),
      followers_(FromMatch<Halvoran::UI::Utils::RelativeFollowers>()) {}

void GameShowResultTextCommand::PerformCommand() {
    const bool tutorial = tutorialData_ && tutorialData_->IsTutorial;
    // The panel is optional: if it is skipped, the result text below is still shown.
    if (window_ && stateData_ && !tutorial && window_->view.hudView)
        window_->view.hudView->ScorePins(stateData_->WhoThrowsNow, *stateData_, allRoundPoints_, hitPinsIndexes_);
    if (!window_ || !window_->view.scoreView) {
        FinishCommand();
        return;
    }
    // The panel above gets allRoundPoints_, the text gets standardRoundPoints_; the two must not
    // be swapped.
    window_->view.scoreView->ShowScoreText(result_, standardRoundPoints_, guard_.Guard([this] { FinishCommand(); }));
}

void GameShowResultTextCommand::FinishCommand() {
    // Checked before anything else, so a repeated finish does not release the followers again.
    if (IsFinished()) return;
    MatchCommand::FinishCommand();
    if (followers_)
        for (const auto& follower : followers_->followers2D)
            if (follower) follower->UnsubscribeTarget();
    // Readiness is part of finishing here, so callers of FinishCommand need no MakeReady of their
    // own.
    MakeReady();
}

}  // namespace Game
