/*
 * Describes the answers of the ticket road and the bot road. A ticket request yields ids, while
 * the status poll and the bot call share one result shape: a status text and the match.
 */
#pragma once

#include <string>

#include "backend/records/MatchData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The answer of "RequestMatchmakingTicket": the open ticket the status poll asks about.
struct MatchmakingTicketRequest {
    std::string ticketId;
    std::string queueId;

    HALVORAN_FIELDS(MatchmakingTicketRequest) {
        HALVORAN_FIELD(ticketId);
        HALVORAN_FIELD(queueId);
    }
};

// The answer of "RequestMatchmakingWithBot" and "CheckMatchmakingStatus".
struct MatchmakingTicketResult {
    static constexpr const char* TicketStatusRequestError = "Error";
    static constexpr const char* TicketStatus_WaitingForParticipants = "WaitingForParticipants";
    static constexpr const char* TicketStatus_Canceled = "Canceled";
    static constexpr const char* TicketStatus_Matched = "Matched";
    static constexpr const char* TicketStatus_MatchedBot = "MatchedBot";

    // Empty by default, which equals none of the constants above. The next member's type is fully
    // qualified because the member has the same name.
    std::string Status;
    ::Halvoran::GameBackend::MatchData MatchData;

    HALVORAN_FIELDS(MatchmakingTicketResult) {
        HALVORAN_FIELD(Status);
        HALVORAN_FIELD(MatchData);
    }
};

}  // namespace Halvoran::GameBackend
