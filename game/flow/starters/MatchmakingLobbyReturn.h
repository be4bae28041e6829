#pragma once

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

// The way back to the lobby from a ranked search that brings no match, confirmed cancelled or
// failed.
namespace MatchmakingLobbyReturn {

// The matchmaking screen hidden, the main page shown again as a fresh page switch, and the
// bottom bar the screen had hidden shown once the player has played the matches the menu's
// bars wait for.
void ReturnToLobby(Dalvo::IDIContainer& container);

// The message that the game cannot reach its server ("cantConnect", "noInternetPopup"), with
// one button ("okText") that only closes it.
void ShowCantConnectDialog(Dalvo::IDIContainer& container);

}  // namespace MatchmakingLobbyReturn

}  // namespace Game
