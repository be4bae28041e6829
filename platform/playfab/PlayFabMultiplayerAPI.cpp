#include "platform/playfab/PlayFabMultiplayerAPI.h"

#include <utility>

#include "platform/playfab/wire/WireClient.h"

namespace PlayFab {

void PlayFabMultiplayerAPI::CancelMatchmakingTicket(
    MultiplayerModels::CancelMatchmakingTicketRequest request,
    ResultCallback<MultiplayerModels::CancelMatchmakingTicketResult> onSuccess, ErrorCallback onError) {
    // The title's side is Server::Matchmaking::CancelTicket, reached over the wire.
    Wire::WireClient::Call<MultiplayerModels::CancelMatchmakingTicketResult>(
        "CancelMatchmakingTicket", "/Match/CancelMatchmakingTicket", Wire::SessionHeader::Entity, request,
        request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
