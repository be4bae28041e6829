#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/api/MultiplayerModels.h"
#include "server/api/PlayFabError.h"

namespace Server {

// The multiplayer library's matchmaking calls the device makes directly, answered by the title.
namespace Matchmaking {

inline constexpr std::string_view CancelMatchmakingTicketCall = "CancelMatchmakingTicket";

// PlayFab's CancelMatchmakingTicket for the player of the ticket's session (see CancelTicket).
std::optional<PlayFab::PlayFabError> CancelMatchmakingTicket(
    const std::string& sessionTicket, const PlayFab::MultiplayerModels::CancelMatchmakingTicketRequest& request);

}  // namespace Matchmaking

// Registers the matchmaking calls on the title's host of PlayFab calls.
void RegisterMatchmakingCalls(FunctionHost& host);

}  // namespace Server
