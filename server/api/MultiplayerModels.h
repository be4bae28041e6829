#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace PlayFab {
class PlayFabAuthenticationContext;
}  // namespace PlayFab

// Requests and results of the multiplayer library's matchmaking calls the game makes directly
// (not through a cloud function).
namespace PlayFab::MultiplayerModels {

struct CancelMatchmakingTicketRequest {
    // The login whose player cancels; none means the client's default login.
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string QueueName;
    std::string TicketId;
};

// The cancel answers nothing beyond its success.
struct CancelMatchmakingTicketResult {};

// Their JSON in the service's REST shape (see WireCodecs.h).
void to_json(nlohmann::ordered_json& json, const CancelMatchmakingTicketRequest& value);
void from_json(const nlohmann::ordered_json& json, CancelMatchmakingTicketRequest& value);
void to_json(nlohmann::ordered_json& json, const CancelMatchmakingTicketResult& value);
void from_json(const nlohmann::ordered_json& json, CancelMatchmakingTicketResult& value);

}  // namespace PlayFab::MultiplayerModels
