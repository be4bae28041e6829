/*
 * Runs the matchmaking window: it passes the parameters of a search to the view, keeps what a
 * cancel has to carry and turns the cancel press into an event on the project's bus. Show comes
 * before any cancel, as it stores the arena and mode flags for the event and lifts the block left
 * by the previous search. The subscription to the cancel button lasts from Initialize to
 * Deinitialize.
 */
#include "game/match/matchmaking/OpponentDrawWindow.h"

#include "backend/matchmaking/IMatchmakingService.h"
#include "game/data/events/MatchEvents.h"
#include "game/services/popups/PopupQueueService.h"
#include "game/ui/pages/MenuPagesService.h"
#include "platform/ui/Button.h"

namespace Game {

OpponentDrawWindow::OpponentDrawWindow(OpponentDrawEnvironment environment) : environment_(std::move(environment)) {}

void OpponentDrawWindow::Initialize() {
    BaseStandardWindow::Initialize();
    view.environment = environment_;
    view.Initialize();
    if (view.cancelButton)
        if (const auto button = view.cancelButton->GetComponent<::Engine::UI::Button>())
            cancelClick_ = button->OnClick().Subscribe([this] { OnCancelButton(); });
}

void OpponentDrawWindow::Deinitialize() {
    // The handler captures this, so the subscription ends before the rest is torn down.
    cancelClick_.Reset();
    BaseStandardWindow::Deinitialize();
    view.Deinitialize();
}

void OpponentDrawWindow::Show(int arenaId, bool noHighScore, bool friendlyBattle, bool specialEvent, bool isFirstMatch,
                              float searchingOpponentTime) {
    selectedArenaId = arenaId;
    isFriendlyBattle = friendlyBattle;
    isSpecialEvent = specialEvent;
    isCancelBlocked = false;
    view.Show(arenaId, noHighScore, friendlyBattle, specialEvent, isFirstMatch, searchingOpponentTime);
    if (const auto popups = environment_.Get<PopupQueueService>()) popups->SetBlockPopups(true);
    if (const auto pages = environment_.Get<MenuPagesService>()) pages->HideAllHuds(false);
    BaseStandardWindow::Show();
}

void OpponentDrawWindow::OnCancelButton() {
    const auto matchmaking = environment_.Get<Halvoran::GameBackend::IMatchmakingService>();
    // A refusal sticks until the next Show, even if the backend would allow a cancel later. A
    // missing matchmaking service counts as a refusal.
    isCancelBlocked = isCancelBlocked || !matchmaking || !matchmaking->CanCancelMatchmaking();
    view.Cancel(isCancelBlocked);
    if (isCancelBlocked) return;
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus)) {
        auto cancel = std::make_shared<MatchmakingCancelEvent>();
        cancel->ArenaId = selectedArenaId;
        cancel->IsFriendlyBattle = isFriendlyBattle;
        cancel->IsSpecialEvent = isSpecialEvent;
        bus->Fire(cancel);
    }
}

void OpponentDrawWindow::OnWillHide() {
    BaseStandardWindow::OnWillHide();
    // Hiding ends the looping sound; the view's routines are not touched here.
    view.StopDrawingLoop();
}

}  // namespace Game
