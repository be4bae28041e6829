/*
 * Closes a match by firing the result event, opening the result window and playing the sounds of
 * the outcome, after which the command counts as done. The constructor takes its services from the
 * match context once, and PerformCommand runs all steps in one call. A missing service skips only
 * the steps that use it.
 */
#include "game/match/end/GameReportResultCommand.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/end/MatchResult.h"
#include "game/match/result/GameResultWindow.h"
#include "game/ui/UIExtensions.h"

namespace Game {

GameReportResultCommand::GameReportResultCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                 Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext),
      stateData_(FromMatch<GameplayStateData>()),
      roundRules_(FromMatch<GameplayRoundRulesConfigData>()),
      ui_(FromMatch<Halvoran::UI::IUIService>()),
      audio_(FromMatch<Halvoran::Audio::IAudioService>()) {}

void GameReportResultCommand::PerformCommand() {
    if (eventBus) eventBus->Fire(std::make_shared<GameEndResultEvent>());
    if (ui_ && Container()) {
        if (const auto window = UIExtensions::GetOrLoadWindow<GameResultWindow>(*ui_)) window->Show(*Container(), Context());
    }
    PlaySummarySounds();
    // Outside every check above, so a missing window or audio service can't leave the command
    // waiting.
    MakeReady();
}

void GameReportResultCommand::PlaySummarySounds() {
    if (!audio_ || !stateData_) return;
    // GameShowFinalAnimationCommand decides its reactions with the same call on the same two
    // inputs, so sounds and bowlers agree while the state stays unchanged.
    switch (DecideMatchResult(*stateData_, roundRules_.get())) {
        case EloWinner::Player:
            audio_->Play(WinSound);
            audio_->Play(MatchWinSound);
            break;
        case EloWinner::Opponent:
            audio_->Play(LoseSound);
            audio_->Play(MatchLoseSound);
            break;
        case EloWinner::Draw:
            audio_->Play(DrawSound);
            break;
    }
}

}  // namespace Game
