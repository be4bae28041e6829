#pragma once

#include <optional>
#include <string>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/api/PlayFabError.h"

namespace Server::Matchmaking {

// The ticket road. A lone title has no other players to match, so a ticket meets a bot: the
// first poll the ticket's match time after the ticket answers "MatchedBot" with a recorded match.
namespace TicketStatus {
inline constexpr const char* Waiting = "WaitingForParticipants";
inline constexpr const char* Canceled = "Canceled";
inline constexpr const char* MatchedBot = "MatchedBot";
}  // namespace TicketStatus

// "RequestMatchmakingTicket": a new ticket for a reachable venue on the title's queue; an open
// ticket of the player's is canceled by it.
FunctionResult RequestTicket(const FunctionCall& call);
// "CheckMatchmakingStatus": the status of one of the caller's tickets.
FunctionResult CheckTicket(const FunctionCall& call);

// PlayFab's CancelMatchmakingTicket: the caller's open ticket becomes "Canceled"; a ticket
// already matched answers MatchmakingTicketAlreadyCompleted (2029), one already canceled
// changes nothing. A ticket that is not the caller's is not found.
std::optional<FunctionError> CancelTicket(ITitleStore& store, const std::string& playerId,
                                          const std::string& queueName, const std::string& ticketId);

}  // namespace Server::Matchmaking
