#pragma once

#include "base/Event.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/reflection/FieldList.h"
#include "game/match/matchmaking/OpponentDrawEnvironment.h"
#include "game/match/matchmaking/OpponentDrawWindowView.h"
#include "game/ui/BaseStandardWindow.h"

namespace Game {

// The screen of a ranked search: the player's plate against the rolling draw of an opponent,
// the search estimate and the cancel. Once the opponent is known the match-entry service locks
// the cancel and has the screen present the opponent and count down to the match; the match
// loading hides it.
class OpponentDrawWindow : public BaseStandardWindow<OpponentDrawWindowView>, public Halvoran::UI::IBackRequestHandler {
public:
    explicit OpponentDrawWindow(OpponentDrawEnvironment environment);

    // Set when the search may no longer be cancelled; cleared by every Show.
    bool isCancelBlocked = false;
    // The venue of the search, carried by the cancel.
    int selectedArenaId = 0;
    bool isFriendlyBattle = false;
    bool isSpecialEvent = false;

    using BaseStandardWindow::Show;

    // Prepares the screen for a search, keeps the lobby's popups and HUDs (but its top bar) away
    // and shows the window.
    void Show(int arenaId, bool noHighScore, bool friendlyBattle, bool specialEvent, bool isFirstMatch,
              float searchingOpponentTime);
    // The cancel button and the back key: fires MatchmakingCancelEvent unless the search can no
    // longer be cancelled (locked here, or a request or cancel of the backend in flight); the
    // button goes in either case and the window stays until the cancel is confirmed.
    void OnCancelButton();
    void BlockCancelButton() { isCancelBlocked = true; }
    void OnOpponentFound() { view.OnOpponentFound(); }
    void ProcessBackRequest() override { OnCancelButton(); }

protected:
    void OnWillHide() override;
    void Initialize() override;
    void Deinitialize() override;

private:
    OpponentDrawEnvironment environment_;
    Halvoran::ScopedSubscription cancelClick_;
};

}  // namespace Game
