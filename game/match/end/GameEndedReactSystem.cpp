/*
 * Brings a finished match to its closing steps: it moves the state to the summary, hides the HUD
 * and then branches by game mode. A skillshot run announces its result at once, reports its score
 * to the backend and requests the end of the game when the answer is in. The other modes show both
 * characters and queue commands that do the rest one after another.
 */
#include "game/match/end/GameEndedReactSystem.h"

#include "backend/skillshot/ISkillshotService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/end/GameReportResultCommand.h"
#include "game/match/end/GameShowFinalAnimationCommand.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

void GameEndedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
    characters_ = FromMatch<CharacterControllerBase>();
    userSaveData_ = FromMatch<Services::UserSaveDataService>();
    skillshot_ = FromMatch<Halvoran::GameBackend::ISkillshotService>();
    analytics_ = FromMatch<AnalyticsEventsWrapper>();
}

void GameEndedReactSystem::Execute(Events& events) {
    // Marked before the early return, so the events are consumed even without match state. The
    // whole batch leads to a single ending, however many events it holds.
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    stateData_->gameplayStates = GameplayStates::GAME_SUMMARY;
    if (ui_) {
        if (const auto hud = ui_->GetWindow<GameplayWindow>()) hud->Hide();
    }
    switch (stateData_->gameMode) {
        case GameModeNames::Skillshot:
            SkillshotEnd();
            break;
        case GameModeNames::Practice:
        case GameModeNames::Standard:
        case GameModeNames::FriendlyBattle:
        case GameModeNames::LocalPVP:
        case GameModeNames::Tutorial:
            StandardEnd();
            break;
    }
}

void GameEndedReactSystem::StandardEnd() {
    if (characters_) {
        characters_->SwitchRenderersActive(true, PlayerType::Opponent);
        characters_->SwitchRenderersActive(true, PlayerType::Player);
    }
    // The player's choice; before the player's data is there it stands at its default, on.
    const auto& waitForFinalAnimation = userSaveData_ ? userSaveData_->WaitForFinalAnimation : nullptr;
    // A missing setting counts as on. The animation is pushed before the report command, and the
    // queue keeps that order, so the result is reported after it.
    if (!waitForFinalAnimation || waitForFinalAnimation->Value())
        PushMatchCommand<GameShowFinalAnimationCommand>(eventBus, Container(), Context());
    PushMatchCommand<GameReportResultCommand>(eventBus, Container(), Context());
}

void GameEndedReactSystem::SkillshotEnd() {
    // Fired directly instead of through a queued command; GameEndReportResultSystem answers it
    // with its skillshot branch.
    if (eventBus) eventBus->Fire(std::make_shared<GameEndResultEvent>());
    const int points = stateData_->GetPointsSum(PlayerType::Player, true);
    if (!skillshot_) {
        Halvoran::Log::Error(NoSkillshotServiceMessage);
        // With no service there is no answer to wait for, so the end is requested here; otherwise
        // the game would stay in the summary.
        if (eventBus) eventBus->Fire<EndGameRequestEvent>();
        return;
    }
    // Mode and premium are read now and captured by value, so the analytics describe the run just
    // reported even if the service's last values change before the answer.
    const std::string mode = skillshot_->LastSkillshotMode();
    const bool premium = skillshot_->LastSkillshotPremium();
    skillshot_->SkillshotReportResult(
        points, mode, premium,
        lifetime_.Guard([this, points, mode, premium](bool success, const Halvoran::GameBackend::SkillshotReportScoreResponse*,
                                                      const std::string& failureText) {
            OnSkillshotReported(success, points, mode, premium, failureText);
        }));
}

void GameEndedReactSystem::OnSkillshotReported(bool success, int points, const std::string& mode, bool premium,
                                               const std::string& failureText) {
    // Only an accepted score reaches analytics. A failure shows a dialog when the UI is available,
    // and both outcomes go on to the end request below, which does not wait for the dialog to be
    // closed.
    if (success) {
        if (analytics_) analytics_->SkillshotCompleted(premium, points, mode);
    } else if (const auto dialog = ui_ ? UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui_) : nullptr) {
        // The module's failure texts are keys of the string tables.
        dialog->Show(ErrorTitleKey, failureText, {OkButtonKey});
    }
    if (eventBus) eventBus->Fire<EndGameRequestEvent>();
}

}  // namespace Game
