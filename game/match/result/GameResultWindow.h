#pragma once

#include <string>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/result/GameResultWindowView.h"
#include "game/ui/BaseModalWindow.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

struct EmoteItem;

// The summary at the end of a match, over the arena: both players with the winner crowned, the
// trophy changes, the prizes and the round table. Continuing ends the match and takes the
// player back to the lobby; it is offered once the backend has answered the match report.
class GameResultWindow : public BaseModalWindow<GameResultWindowView> {
public:
    // The match's container and context, from Show until the next Show.
    Dalvo::IDIContainer* diContainer = nullptr;
    Dalvo::DIContext diContext;

    HALVORAN_FIELDS(GameResultWindow) {}

    using BaseModalWindow::Show;

    // Fills the window from the match of that context and shows it.
    void Show(Dalvo::IDIContainer& container, Dalvo::DIContext context);

    // Fires EndGameRequestEvent, which tears the match down, and hides the window.
    void OnContinuePressed();
    void InvitePlayerPressed();
    // The report button has no action behind it.
    void ReportPlayerPressed() {}

    // The emotes and messages of the result screen, sent by the match's emote systems.
    void ShowEmoticon(const EmoteItem& emoteToShow, bool isSentByPlayer, float delay);
    void ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay);

protected:
    void OnWillHide() override;
    void OnShown() override;
    void Initialize() override;
    void Deinitialize() override;
    void Update() override;

private:
    Halvoran::ScopedSubscription continueClick_;
    Halvoran::ScopedSubscription inviteClick_;
    Halvoran::ScopedSubscription reportClick_;
};

}  // namespace Game
