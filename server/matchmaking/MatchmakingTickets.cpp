/*
 * Runs the life of a matchmaking ticket inside the caller's own title record. A request adds a
 * waiting ticket, a poll turns it into a bot match once it is old enough, and a cancel closes it.
 * No timer is involved: a ticket ages only in the eyes of the next poll, so one that is not polled
 * stays waiting. Each operation loads the record, edits it in memory and must save it whole for
 * the change to last. Waiting is the one status that these operations change.
 */
#include "server/matchmaking/MatchmakingTickets.h"

#include <cstddef>
#include <tuple>

#include "server/matchmaking/BotMatches.h"
#include "server/state/FunctionParameters.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleTables.h"

namespace Server::Matchmaking {

namespace {

using json = nlohmann::json;

// The tickets a player's record keeps: enough for polls of a replaced ticket still on their way
// to be answered "Canceled", not a history.
constexpr std::size_t KeptTickets = 4;
// Bounds the region texts of a request and both ids of a poll.
constexpr std::size_t MaxTextLength = 64;

bool IsOpen(const TicketRecord& ticket) { return ticket.status == TicketStatus::Waiting; }

// Both ids must match, so the right ticket id under another queue is not found. The pointer leads
// into record.tickets and holds only until that vector gains or loses an element.
TicketRecord* FindTicket(MatchmakingTitleRecord& record, const std::string& ticketId, const std::string& queueId) {
    for (auto& ticket : record.tickets)
        if (ticket.ticketId == ticketId && ticket.queueId == queueId) return &ticket;
    return nullptr;
}

// Waiting and canceled tickets hold null match data; they answer with EmptyMatchData() instead, so
// the MatchData key is filled either way.
json TicketResult(const TicketRecord& ticket) {
    return json{{"Status", ticket.status}, {"MatchData", ticket.matchData.is_null() ? EmptyMatchData() : ticket.matchData}};
}

}  // namespace

FunctionResult RequestTicket(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"MatchParams"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto params = ReadMatchParams(call.Parameter, 5);
    if (!params) return ResponseData::InvalidParameters();
    // The names are references into params in the order the five texts arrive, so params must
    // outlive them and the order here must follow the client's.
    const auto& [venueText, queueType, mainRegion, regions, noLeaguePoints] =
        std::tie((*params)[0], (*params)[1], (*params)[2], (*params)[3], (*params)[4]);
    const auto venueId = ReadDecimal(venueText);
    // mainRegion must be filled while regions may be empty. The flag is compared with its exact
    // case, so "true" is refused.
    if (!venueId || mainRegion.empty() || mainRegion.size() > MaxTextLength || regions.size() > MaxTextLength ||
        (noLeaguePoints != "True" && noLeaguePoints != "False"))
        return ResponseData::InvalidParameters();

    const auto tables = call.Store.Tables();
    const MatchmakingTable& settings = tables->matchmaking;
    const MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
    const VenueRow* venue = ReachableVenue(settings, record, *venueId);
    // Both refusals come before the title record is touched, so a bad request leaves an open
    // ticket waiting.
    if (!venue || queueType != settings.queue) return ResponseData::InvalidParameters();

    MatchmakingTitleRecord titleRecord = LoadTitleRecord(call.Store, call.PlayerId);
    // Closing the waiting ticket before the new one is added keeps at most one open. Matched
    // tickets are left alone, so polls of them still answer their match.
    for (auto& ticket : titleRecord.tickets)
        if (IsOpen(ticket)) ticket.status = TicketStatus::Canceled;
    TicketRecord ticket;
    ticket.ticketId = TitleStorage::TitleState::SecretHex(32);
    ticket.queueId = settings.queue;
    ticket.venueId = venue->venueId;
    ticket.createdAt = call.Store.Now();
    ticket.status = TicketStatus::Waiting;
    titleRecord.tickets.push_back(ticket);
    // Drops from the front, where the oldest are. With 5 tickets and 4 kept, end() - 4 is begin()
    // + 1, so exactly the first goes; the new ticket is last and always stays.
    if (titleRecord.tickets.size() > KeptTickets)
        titleRecord.tickets.erase(titleRecord.tickets.begin(),
                                  titleRecord.tickets.end() - static_cast<std::ptrdiff_t>(KeptTickets));
    SaveTitleRecord(call.Store, call.PlayerId, titleRecord);
    // Answers from the local ticket, which was copied into the vector and so is untouched by the
    // trimming above.
    return ResponseData::Answer(json{{"ticketId", ticket.ticketId}, {"queueId", ticket.queueId}},
                                std::get<CommonParameters>(common).RespComp);
}

FunctionResult CheckTicket(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"ticketId", "queueId"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto ticketId = ReadText(call.Parameter, "ticketId", MaxTextLength);
    const auto queueId = ReadText(call.Parameter, "queueId", MaxTextLength);
    if (!ticketId || !queueId) return ResponseData::InvalidParameters();

    MatchmakingTitleRecord titleRecord = LoadTitleRecord(call.Store, call.PlayerId);
    TicketRecord* ticket = FindTicket(titleRecord, *ticketId, *queueId);
    // Another player's ticket is not found among the caller's, which is all he learns of it.
    if (!ticket) return ResponseData::InvalidParameters();
    const bool compress = std::get<CommonParameters>(common).RespComp;
    // A closed ticket is answered straight from the record, before the poll spacing is looked at
    // and without a save.
    if (!IsOpen(*ticket)) return ResponseData::Answer(TicketResult(*ticket), compress);

    const auto tables = call.Store.Tables();
    const MatchmakingTable& settings = tables->matchmaking;
    const Ticks now = call.Store.Now();
    // A poll that comes too early returns before lastPollAt is set, so hasty polling does not push
    // the next due poll back. With a spacing of 6 seconds and polls at 0, 4 and 7, the last is
    // measured from 0 and is taken up. The cast comes before the multiplication so that the
    // product is computed in Ticks.
    if (!TurnIsDue(ticket->lastPollAt, now, static_cast<Ticks>(settings.pollSpacingSeconds) * TicksPerSecond))
        return ResponseData::Answer(TicketResult(*ticket), compress);
    ticket->lastPollAt = now;
    // A poll exactly at the match time already matches. With a match time of 10 seconds and polls
    // at 6 and 12, the first only stamps the poll time and the second makes the match.
    if (now - ticket->createdAt >= static_cast<Ticks>(settings.ticketMatchSeconds) * TicksPerSecond) {
        MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
        // The venue was reachable when the ticket was made, and a venue once unlocked stays so.
        const VenueRow* venue = ReachableVenue(settings, record, ticket->venueId);
        if (!venue) return ResponseData::InvalidParameters();
        // ticket still points into titleRecord.tickets during and after this call, so nothing done
        // with titleRecord here may add or remove tickets. The match data goes in together with
        // the final status, and the one save below stores both.
        ticket->matchData = StartBotMatch(call.Store, call.PlayerId, record, titleRecord, *tables, *venue,
                                          ticket->queueId, "");
        ticket->status = TicketStatus::MatchedBot;
    }
    // Saved even when no match was made, because the new poll time has to count against the next
    // poll.
    SaveTitleRecord(call.Store, call.PlayerId, titleRecord);
    return ResponseData::Answer(TicketResult(*ticket), compress);
}

std::optional<FunctionError> CancelTicket(ITitleStore& store, const std::string& playerId,
                                          const std::string& queueName, const std::string& ticketId) {
    MatchmakingTitleRecord titleRecord = LoadTitleRecord(store, playerId);
    TicketRecord* ticket = FindTicket(titleRecord, ticketId, queueName);
    if (!ticket)
        return MakeFunctionError(400, "BadRequest", ErrorCodes::InvalidParams, "InvalidParams",
                                 "The caller has no such ticket.");
    // Tested before the open check so that a match already made is reported as an error and not
    // passed over as a success.
    if (ticket->status == TicketStatus::MatchedBot)
        return MakeFunctionError(400, "BadRequest",
                                 static_cast<int>(PlayFab::PlayFabErrorCode::MatchmakingTicketAlreadyCompleted),
                                 "MatchmakingTicketAlreadyCompleted", "The ticket has already been matched.");
    if (IsOpen(*ticket)) {
        ticket->status = TicketStatus::Canceled;
        SaveTitleRecord(store, playerId, titleRecord);
    }
    // No error means success, also for a ticket canceled earlier, so repeating a cancel does no
    // harm and costs no save.
    return std::nullopt;
}

}  // namespace Server::Matchmaking
