/*
 * Carries a ticket's cancellation from the typed call to the title's handler and its error back.
 * CancelMatchmakingTicket packs the request as JSON under the same call name that
 * RegisterMatchmakingCalls gives its handler, so the name and the keys QueueName and TicketId must
 * stay alike on both sides.
 */
#include "server/matchmaking/MatchmakingCalls.h"

#include <nlohmann/json.hpp>

#include "server/matchmaking/MatchmakingTickets.h"
#include "server/title/SqliteTitleStore.h"

namespace Server::Matchmaking {

std::optional<PlayFab::PlayFabError> CancelMatchmakingTicket(
    const std::string& sessionTicket, const PlayFab::MultiplayerModels::CancelMatchmakingTicketRequest& request) {
    const nlohmann::json parameter = {{"QueueName", request.QueueName}, {"TicketId", request.TicketId}};
    auto outcome = SqliteTitleStore::ExecuteCall(sessionTicket, std::string(CancelMatchmakingTicketCall), parameter.dump());
    // Only an error is handed on; a success carries nothing to read, since the handler answers
    // with an empty object.
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    return std::nullopt;
}

}  // namespace Server::Matchmaking

namespace Server {

void RegisterMatchmakingCalls(FunctionHost& host) {
    host.Register(std::string(Matchmaking::CancelMatchmakingTicketCall), [](const FunctionCall& call) {
        const auto queue = call.Parameter.find("QueueName");
        const auto ticket = call.Parameter.find("TicketId");
        // Both values are turned into strings below, which would throw for another JSON type, so
        // presence and type are checked first.
        if (queue == call.Parameter.end() || !queue->is_string() || ticket == call.Parameter.end() || !ticket->is_string())
            return FunctionResult::Error(MakeFunctionError(400, "BadRequest", ErrorCodes::InvalidParams, "InvalidParams",
                                                           "QueueName and TicketId are texts."));
        if (auto error = Matchmaking::CancelTicket(call.Store, call.PlayerId, *queue, *ticket))
            return FunctionResult::Error(*std::move(error));
        return FunctionResult::Answer(nlohmann::json::object());
    });
}

}  // namespace Server
