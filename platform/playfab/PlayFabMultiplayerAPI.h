#pragma once

#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/api/MultiplayerModels.h"

namespace PlayFab {

// The multiplayer library's matchmaking calls the game makes itself. The answer arrives later
// on the main thread (see LocalTitle), through exactly one of the two callbacks; either may be
// empty.
class PlayFabMultiplayerAPI {
public:
    // Cancels one of the caller's own tickets. A ticket the title has already matched answers
    // MatchmakingTicketAlreadyCompleted (2029): its match stands.
    static void CancelMatchmakingTicket(MultiplayerModels::CancelMatchmakingTicketRequest request,
                                        ResultCallback<MultiplayerModels::CancelMatchmakingTicketResult> onSuccess,
                                        ErrorCallback onError);
};

}  // namespace PlayFab
