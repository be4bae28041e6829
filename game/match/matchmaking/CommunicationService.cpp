/*
 * Passes a found opponent from the match starters on to the matchmaking window, and keeps on
 * public flags whether the match may be entered. OnConnectionEstablished has to store the start
 * data before it calls the window, since the view reads that data back through this service while
 * it presents the opponent.
 */
#include "game/match/matchmaking/CommunicationService.h"

#include "framework/facade/ui/IUIService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/matchmaking/OpponentDrawWindow.h"

namespace Game {

CommunicationService::CommunicationService(Environment environment) : environment_(std::move(environment)) {}

CommunicationService::~CommunicationService() = default;

std::shared_ptr<OpponentDrawWindow> CommunicationService::RegisteredWindow() const {
    const auto ui = environment_.uiService ? environment_.uiService() : nullptr;
    return ui ? ui->GetWindow<OpponentDrawWindow>() : nullptr;
}

void CommunicationService::OnConnectionEstablished() {
    auto* container = environment_.projectContainer ? environment_.projectContainer() : nullptr;
    // Without a container the pointer is emptied, so the data of the previous match does not stay
    // behind.
    startData_ = container ? container->GetReference<Game::GameplayPlayersStartData>() : nullptr;
    ClearDisconnectionFlags();
    isOpponentAvatarLoaded = false;
    uiAllowEnterGame = false;
    if (const auto window = RegisteredWindow()) window->BlockCancelButton();
    SetOpponentAvatar();
}

void CommunicationService::SetOpponentAvatar() {
    isOpponentAvatarLoaded = true;
    if (const auto window = RegisteredWindow()) window->OnOpponentFound();
}

// With a disconnection flagged, this also takes back a permission given earlier: uiAllowEnterGame
// goes from true to false.
void CommunicationService::TryEnterGameUI() { uiAllowEnterGame = !disconnectedDuringMatchmaking; }

void CommunicationService::ClearDisconnectionFlags() {
    disconnectedDuringMatchmaking = false;
    disconnectedPlayerDuringMatchmaking = false;
    disconnectedOpponentDuringMatchmaking = false;
}

}  // namespace Game
