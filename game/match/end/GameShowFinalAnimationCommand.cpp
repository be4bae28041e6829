/*
 * Stages the closing shot in two asynchronous steps: PerformCommand clears the lane, places the
 * bowlers and starts the camera, then OnShotReached picks the reactions once the camera reports
 * back. Every route ends in Finish, which restores the main camera and marks the command ready.
 * Both callbacks go through the lifetime guard because they capture this.
 */
#include "game/match/end/GameShowFinalAnimationCommand.h"

#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/end/MatchResult.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/intro/GameIntroCameraController.h"

namespace Game {

GameShowFinalAnimationCommand::GameShowFinalAnimationCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                             Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext),
      stateData_(FromMatch<GameplayStateData>()),
      roundRules_(FromMatch<GameplayRoundRulesConfigData>()),
      mainCamera_(FromMatch<GameMainCameraController>()),
      introCamera_(FromMatch<GameIntroCameraController>()),
      balls_(FromMatch<BowlingBallsController>()),
      ballInfo_(FromMatch<GameBallInfoController>()),
      characters_(FromMatch<CharacterControllerBase>()) {
    // Without the provider animation_ stays null, and PerformCommand then leaves the bowlers where
    // they stand.
    if (const auto configs = FromMatch<GameplayConfigsProviderService>()) animation_ = configs->IntroAnimationParameters();
}

void GameShowFinalAnimationCommand::PerformCommand() {
    if (mainCamera_) mainCamera_->Disable();
    if (balls_) balls_->SetAllBallsActive(false);
    if (ballInfo_) ballInfo_->SetActive(false, true);
    if (characters_) {
        // Must come before the reactions: the delayed-event triggers in OnShotReached name no side
        // and rely on the player's bowler being the current one.
        characters_->InitializeCurrentCharacter(PlayerType::Player);
        characters_->SetCharacterActive(PlayerType::Opponent, true);
        if (animation_) {
            characters_->PositionChar(PlayerType::Player, animation_->playerPosition);
            characters_->PositionChar(PlayerType::Opponent, animation_->opponentPosition);
        }
    }
    // Only the camera calls OnShotReached, so without it the command has to finish here.
    if (!introCamera_) {
        Finish();
        return;
    }
    introCamera_->StartFinalCharacterAnimation(lifetime_.Guard([this] { OnShotReached(); }));
}

void GameShowFinalAnimationCommand::OnShotReached() {
    // A missing state counts as a draw, which takes the idle branch and finishes at once instead
    // of waiting for a reaction.
    const EloWinner result = stateData_ ? DecideMatchResult(*stateData_, roundRules_.get()) : EloWinner::Draw;
    // Without bowlers no reaction would ever call back.
    if (!characters_ || !characters_->CharactersProxy() || result == EloWinner::Draw) {
        if (characters_) {
            characters_->TriggerIdle(PlayerType::Player);
            characters_->TriggerIdle(PlayerType::Opponent);
        }
        Finish();
        return;
    }
    // The player's bowler is the active one: its reaction times the command.
    const auto done = lifetime_.Guard([this] { Finish(); });
    // Just one of the two reactions carries the callback. After an opponent's win, for example,
    // the player's sad reaction ends the command while the opponent's cheer has no say in its
    // length.
    if (result == EloWinner::Player) {
        characters_->TriggerHappyWithDelayedEvent(done);
        characters_->TriggerSad(PlayerType::Opponent);
    } else {
        characters_->TriggerSadWithDelayedEvent(done);
        characters_->TriggerHappy(PlayerType::Opponent);
    }
}

void GameShowFinalAnimationCommand::Finish() {
    // Makes a repeated call harmless: the camera is enabled and the command made ready once.
    // Enabling comes first, so the main camera is back by the time the command reports ready.
    if (IsReady()) return;
    if (mainCamera_) mainCamera_->Enable();
    MakeReady();
}

}  // namespace Game
