/*
 * Switches a loaded match on, working in the match's context. The start request is retired and
 * input opened first, then the HUD and the ball panes are set up, and only then is the start
 * announced. The session and backend flags come last. A missing service skips just its own part,
 * so the match starts even without a HUD.
 */
#include "game/flow/transitions/TransitionEndGameLoadingLoaderCommand.h"

#include "backend/IBackendService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/framework/bus/EventCollector.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/ui/UIExtensions.h"
#include "game/services/BackgroundMusicService.h"

namespace Game {

void TransitionEndGameLoadingLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    const auto contextsHolder = diContainer_->GetReference<GameplayContextsHolder>();
    // Without a holder a default context is used for the lookups below.
    const Dalvo::DIContext diContext = contextsHolder ? contextsHolder->GameContext : Dalvo::DIContext{};

    // The round rules step reads this same stored request, so it may be marked destroyed only
    // after that step has run.
    if (const auto collector = diContainer_->GetReference<Dalvo::EventCollector>(diContext))
        if (const auto request = collector->GetFirstEventWithType<StartGameRequestEvent>()) request->IsDestroyed = true;
    if (const auto music = diContainer_->GetReference<BackgroundMusicService>(diContext))
        music->FadeOutMenuMusic(MusicFadeSeconds);
    // The counterpart of the clear step, which closes the queue when the match ends.
    if (const auto commandQueue = diContainer_->GetReference<Dalvo::CommandQueue>(diContext))
        commandQueue->SetIsOpened(true);

    // The window step before has loaded the HUD; without it the match runs unseen.
    const auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>(diContext);
    if (const auto hud = ui ? ui->GetWindow<GameplayWindow>() : nullptr) {
        hud->StartGame(*diContainer_, diContext);
    } else {
        // Also reached when there is no UI service at all, since the window is then null too.
        Halvoran::Log::Error("TransitionEndGameLoadingLoaderCommand: GameplayWindow is not registered; the match starts "
                             "without its HUD.");
    }
    if (ui)
        if (const auto panes = UIExtensions::GetOrLoadWindow<GameAllBallsInfoPaneWindow>(*ui))
            panes->Initialize(*diContainer_, diContext);
    // Fired after the HUD and the panes have been given the match's context, so listeners that
    // react at once find both set up.
    if (eventBus) eventBus->Fire<GameStartedEvent>();
    // A tutorial match shows its overlay from the start.
    const auto tutorial = diContainer_->GetReference<GameplayTutorialData>(diContext);
    if (ui && tutorial && tutorial->IsTutorial)
        if (const auto overlay = UIExtensions::GetOrLoadWindow<GameTutorialWindow>(*ui))
            overlay->StartGame(*diContainer_, diContext);

    // This flag and the backend's block below stay set until the clear step resets them; a new way
    // out of a match has to run that step too.
    if (const auto session = diContainer_->GetReference<ProjectSessionData>(diContext)) session->IsGameState = true;
    if (const auto backend = diContainer_->GetReference<Halvoran::GameBackend::IBackendService>(diContext))
        backend->SetIntervalDataBlock(true);
}

}  // namespace Game
