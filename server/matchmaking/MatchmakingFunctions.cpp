/*
 * Handles the matchmaking functions called by name: starting a bot match, reporting or cancelling
 * it, and the debug change of trophies. The handlers check the request and load the user record,
 * then leave the change and its saving to StartBotMatch, FinishMatch or SetTotalTrophies. A report
 * or a cancel needs a match in progress and ends it, so a second one is refused. Registration also
 * adds a start step that puts a player on the trophy board.
 */
#include "server/matchmaking/MatchmakingFunctions.h"

#include <array>
#include <optional>
#include <string_view>

#include "server/leaderboards/Leaderboards.h"
#include "server/matchmaking/BotMatches.h"
#include "server/matchmaking/MatchResults.h"
#include "server/state/FunctionParameters.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/matchmaking/MatchmakingTickets.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::Matchmaking {

namespace {

using json = nlohmann::json;

// The report's statistics text: pins, strikes, spares, splits, perfect throws.
struct MatchStatistics {
    // Kept in the order of the text; WithinBounds relies on the pins being at index 0, since they
    // have a limit of their own.
    std::array<int, 5> values{};
    int Pins() const { return values[0]; }
    int Strikes() const { return values[1]; }
    int Spares() const { return values[2]; }
};

// Wants five values parted by commas: "80,3,4,1,0" fills all five, while "80,3,4" fails at the
// third, which has no comma after it. The last value takes the whole rest, so a sixth one would
// reach ReadDecimal as "0,7" instead of being dropped unnoticed.
std::optional<MatchStatistics> ReadStatistics(std::string_view text) {
    MatchStatistics statistics;
    std::size_t at = 0;
    for (std::size_t index = 0; index < statistics.values.size(); ++index) {
        const std::size_t comma = index + 1 < statistics.values.size() ? text.find(',', at) : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const auto value = ReadDecimal(text.substr(at, comma - at));
        if (!value) return std::nullopt;
        statistics.values[index] = *value;
        // After a comma at the very end this equals the text's length, which substr still accepts
        // and answers with an empty piece.
        at = comma + 1;
    }
    return statistics;
}

// The sum is checked besides the single values: with both limits at 12, 7 strikes and 6 spares
// pass one by one but fail together at 13.
bool WithinBounds(const MatchStatistics& statistics, const ReportBounds& bounds) {
    if (statistics.Pins() > bounds.maxPins) return false;
    for (std::size_t index = 1; index < statistics.values.size(); ++index)
        if (statistics.values[index] > bounds.maxOthers) return false;
    return statistics.Strikes() + statistics.Spares() <= bounds.maxStrikesPlusSpares;
}

// Reads the user data from the store and not from the handler's record, so it must be called after
// the changes are saved.
FunctionResult UserDataAnswer(const FunctionCall& call, bool compress) {
    return ResponseData::Answer(ServerState::UserData(call.Store, call.PlayerId), compress);
}

}  // namespace

json ApplicationRecord(const MatchmakingTable& settings) {
    json venues = json::array();
    // The table's order is kept because a venue's position here is the number ReachableVenue looks
    // it up by.
    for (const VenueRow& venue : settings.venues)
        venues.push_back(json{{"venueId", venue.venueId},
                              {"requiredTrophies", venue.requiredTrophies},
                              {"maxTrophies", venue.maxTrophies},
                              {"tokensPerPlace", venue.tokensPerPlace},
                              {"guildWinTokens", venue.guildWinTokens},
                              {"entryFee", venue.entryFee},
                              {"winCurrencyPrize", venue.winCurrencyPrize},
                              {"maxWaitTime", venue.maxWaitTime},
                              {"resultPollIntervals", venue.resultPollIntervals}});
    return json{{"venuesData", std::move(venues)}};
}

json NewPlayerRecord(const MatchmakingTable& settings) { return json(NewUserRecord(settings)); }

FunctionResult RequestWithBot(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"MatchParams"});
    // Past this return the variant holds the CommonParameters, so the std::get further down cannot
    // throw.
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    // The two texts are the venue's number and the queue's name, which must equal the title's own
    // queue.
    const auto params = ReadMatchParams(call.Parameter, 2);
    if (!params) return ResponseData::InvalidParameters();
    const auto venueId = ReadDecimal((*params)[0]);
    // Held for the whole function, as settings and the venue pointer both lead into it.
    const auto tables = call.Store.Tables();
    const MatchmakingTable& settings = tables->matchmaking;
    MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
    // An unreadable number and a venue out of reach both end as a null venue, and so in the same
    // refusal.
    const VenueRow* venue = venueId ? ReachableVenue(settings, record, *venueId) : nullptr;
    if (!venue || (*params)[1] != settings.queue) return ResponseData::InvalidParameters();

    MatchmakingTitleRecord titleRecord = LoadTitleRecord(call.Store, call.PlayerId);
    json match = StartBotMatch(call.Store, call.PlayerId, record, titleRecord, *tables, *venue, settings.queue, "");
    return ResponseData::Answer(json{{"Status", TicketStatus::MatchedBot}, {"MatchData", std::move(match)}},
                                std::get<CommonParameters>(common).RespComp);
}

FunctionResult ReportMatchResult(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"MatchParams"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    // The three texts are the place, a flag that must read "false", and the statistics: "0",
    // "false", "80,3,4,1,0" reports a win. The statistics only decide whether the report is
    // accepted; the payment comes from the recorded match.
    const auto params = ReadMatchParams(call.Parameter, 3);
    if (!params) return ResponseData::InvalidParameters();
    const auto place = ReadDecimal((*params)[0]);
    const auto statistics = ReadStatistics((*params)[2]);
    const auto tables = call.Store.Tables();
    const MatchmakingTable& settings = tables->matchmaking;
    // The tests for empty values stand before the uses of *place and *statistics, so the order of
    // the conditions matters.
    if (!place || *place > static_cast<int>(Place::Draw) || (*params)[1] != "false" || !statistics ||
        !WithinBounds(*statistics, settings.reportBounds))
        return ResponseData::InvalidParameters();

    MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
    // FinishMatch clears the match, so the same report sent twice pays once and is refused here
    // the second time.
    if (record.matchInProgressData.IsEmpty()) return ResponseData::InvalidParameters();
    // A match cannot end sooner than a match can be played; a clock set back counts as too soon.
    const MatchmakingTitleRecord titleRecord = LoadTitleRecord(call.Store, call.PlayerId);
    // With a minimum of 60 seconds, a report after 59 is refused and one after 60 accepted. A
    // refusal changes nothing, so the match stays in progress and can be reported later.
    if (call.Store.Now() - titleRecord.matchRecordedAt < static_cast<Ticks>(settings.minMatchSeconds) * TicksPerSecond)
        return ResponseData::InvalidParameters();

    // The cast relies on the check above that the number is at most Draw, as the enum's values are
    // the report's own numbers.
    FinishMatch(call.Store, call.PlayerId, record, *tables, static_cast<Place>(*place));
    return UserDataAnswer(call, std::get<CommonParameters>(common).RespComp);
}

// Has no minimum time, unlike a report: a match can be given up right after its start, at the
// price of a loss.
FunctionResult CancelMatch(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
    if (record.matchInProgressData.IsEmpty()) return ResponseData::InvalidParameters();
    FinishMatch(call.Store, call.PlayerId, record, *call.Store.Tables(), Place::Loss);
    return UserDataAnswer(call, std::get<CommonParameters>(common).RespComp);
}

FunctionResult ChangeTrophies(const FunctionCall& call) {
    // Tested before anything is read or loaded, so with the switch off the request has no effect.
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto common = ReadParameters(call.Parameter, {"TrophiesChange"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto text = ReadText(call.Parameter, "TrophiesChange", 16);
    const auto change = ReadDecimal(text.value_or(std::string()), true);
    const auto tables = call.Store.Tables();
    const MatchmakingTable& settings = tables->matchmaking;
    // Both ends are allowed: with a bound of 500, -500 and 500 pass and 501 is refused.
    if (!change || *change > settings.debugTrophiesBound || *change < -settings.debugTrophiesBound)
        return ResponseData::InvalidParameters();
    // Widened so that the sum below is formed in long long and cannot overflow an int;
    // SetTotalTrophies then limits it, so 20 trophies and -50 end at 0.
    const long long amount = *change;
    MatchmakingUserRecord record = LoadUserRecord(call.Store, call.PlayerId);
    SetTotalTrophies(call.Store, call.PlayerId, record, settings, record.totalTrophies + amount);
    return UserDataAnswer(call, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::Matchmaking

namespace Server {

void RegisterMatchmakingFunctions(FunctionHost& host) {
    using namespace Matchmaking;
    host.Register(std::string(RequestMatchmakingTicket), &RequestTicket);
    host.Register(std::string(CheckMatchmakingStatus), &CheckTicket);
    host.Register(std::string(RequestMatchmakingWithBot), &RequestWithBot);
    host.Register(std::string(MatchmakingReportMatchResult), &ReportMatchResult);
    host.Register(std::string(MatchmakingCancelMatch), &CancelMatch);
    host.Register(std::string(DebugChangeTrophies), &ChangeTrophies);
    // A player is on the trophy boards from his first start, with the trophies he has (0 for a
    // new one); every change after it moves his row.
    ServerState::SetStartStep("leaderboards", [](ITitleStore& store, const std::string& playerId) {
        // Writes only while the player has no trophies statistic, so later starts leave his row
        // alone.
        if (!store.GetStatistic(playerId, std::string(Leaderboards::TrophiesStatistic)))
            Leaderboards::SetTrophies(store, playerId, LoadUserRecord(store, playerId).totalTrophies);
    });
}

}  // namespace Server
