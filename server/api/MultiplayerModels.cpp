/*
 * Converts the matchmaking cancel's request and result to and from JSON; AuthenticationContext is
 * left out both ways.
 */
#include "server/api/MultiplayerModels.h"

namespace PlayFab::MultiplayerModels {

using json = nlohmann::ordered_json;

void to_json(json& out, const CancelMatchmakingTicketRequest& value) {
    out = {{"QueueName", value.QueueName}, {"TicketId", value.TicketId}};
}
// A missing key or a non-string value throws.
void from_json(const json& in, CancelMatchmakingTicketRequest& value) {
    in.at("QueueName").get_to(value.QueueName);
    in.at("TicketId").get_to(value.TicketId);
}

// Writes {} where an untouched value would be null.
void to_json(json& out, const CancelMatchmakingTicketResult&) { out = json::object(); }
void from_json(const json&, CancelMatchmakingTicketResult&) {}

}  // namespace PlayFab::MultiplayerModels
