/*
 * Runs one matchmaking search at a time over cloud functions, and keeps local copies of the venue
 * table and the player's standing, refreshed by backend events. A ticket search asks for a ticket,
 * stores it and polls its status on a frame-host routine until an answer ends it; a bot search is
 * a single call. What ties the asynchronous parts together is search_: callbacks capture the
 * number current when they were sent and are ignored once it has moved on. Failures meet in
 * ReportMatchmakingFail, and final answers leave through FinishSearch. A cancel either goes out at
 * once for an open ticket or waits for the pending request to answer.
 */
#include "backend/matchmaking/PlayFabMatchmakingService.h"

#include <algorithm>
#include <utility>

#include "backend/cloud/FunctionEnvelope.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "platform/playfab/PlayFabMultiplayerAPI.h"

namespace Halvoran::GameBackend {

namespace {
std::string FailText(const ::PlayFab::PlayFabError& error) {
    return Text::FormatWith("Matchmaking fail {0} {1} {2} {3}", error.ErrorName(), error.HttpCode, error.HttpStatus,
                            error.ErrorMessage);
}
}  // namespace

// The test and the move of cancelTicket sit in one conditional expression, so a supplied handler
// is moved only when it holds a target; otherwise the PlayFab one takes its place and
// cancelTicket_ can be called without a check.
PlayFabMatchmakingService::PlayFabMatchmakingService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      frameHost_(std::move(environment.frameHost)),
      sendFunction_(std::move(environment.sendFunction)),
      cancelTicket_(environment.cancelTicket ? std::move(environment.cancelTicket) : PlayFabCancelTicket()) {}

PlayFabMatchmakingService::CancelTicket PlayFabMatchmakingService::PlayFabCancelTicket() {
    return [](const std::string& queueName, const std::string& ticketId, std::function<void()> onSuccess,
              CloudFunctions::ErrorHandler onError) {
        ::PlayFab::MultiplayerModels::CancelMatchmakingTicketRequest request;
        request.QueueName = queueName;
        request.TicketId = ticketId;
        ::PlayFab::PlayFabMultiplayerAPI::CancelMatchmakingTicket(
            std::move(request),
            [onSuccess = std::move(onSuccess)](const ::PlayFab::MultiplayerModels::CancelMatchmakingTicketResult&) {
                if (onSuccess) onSuccess();
            },
            std::move(onError));
    };
}

void PlayFabMatchmakingService::OnInitializeModule() {
    // Without a backend nothing is subscribed and both copies keep their defaults: the venue list
    // stays empty and GetCurrentVenue returns null.
    if (!Backend()) return;
    // A tree without a key empties the copy: the title sends whole trees, and a missing part
    // means no venues or no standing, not the previous ones.
    Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& applicationData) {
        const auto record = ReadRecord<MatchmakingData>(applicationData, MatchmakingData::ApplicationDataKey);
        matchmakingData_ = record ? *record : MatchmakingData{};
    });
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        // The type is written in full because the accessor MatchmakingUserData() hides the short
        // name inside this class. In front of :: the lookup skips functions, which is why the
        // short form still works for the key.
        const auto record =
            ReadRecord<::Halvoran::GameBackend::MatchmakingUserData>(userData, MatchmakingUserData::UserDataKey);
        matchmakingUserData_ = record ? *record : ::Halvoran::GameBackend::MatchmakingUserData{};
    });
}

void PlayFabMatchmakingService::OnDeinitializeModule() { StopPoll(); }

// --- venues ------------------------------------------------------------------------------------

const VenueData* PlayFabMatchmakingService::GetVenueData(int venueId) const {
    // venueId is used as an index here: with three venues, 0 to 2 are found and 3 or -1 gives
    // null. The pointer reaches into matchmakingData_, so it must not be kept past the next
    // application-data event, which replaces the list.
    const auto& venues = matchmakingData_.venuesData;
    if (venueId < 0 || static_cast<std::size_t>(venueId) >= venues.size()) return nullptr;
    return &venues[static_cast<std::size_t>(venueId)];
}

const VenueData* PlayFabMatchmakingService::GetCurrentVenue() const {
    const auto& venues = matchmakingData_.venuesData;
    if (venues.empty()) return nullptr;
    const int trophies = TotalTrophies();
    const VenueData* highest = &venues.front();
    // Starting at -1 lets a venue that requires 0 trophies become the fallback. With ranges 0-99
    // and 100-199, 150 trophies return the second venue from inside the loop; 250 match neither,
    // and the second is returned after it because 100 is the highest requirement seen. On equal
    // requirements the earlier venue stays.
    int highestRequired = -1;
    for (const auto& venue : venues) {
        if (venue.requiredTrophies <= trophies && trophies <= venue.maxTrophies) return &venue;
        if (venue.requiredTrophies > highestRequired) {
            highest = &venue;
            highestRequired = venue.requiredTrophies;
        }
    }
    return highest;
}

VenueProgressData PlayFabMatchmakingService::GetVenueProgressData(int venueId) const {
    // The progress list arrives with the user data, apart from the venue table, so its length is
    // checked on its own. An index outside it yields a default record instead of an error, and
    // IsVenueUnlocked relies on that.
    const auto& progress = matchmakingUserData_.venuesProgress;
    if (venueId < 0 || static_cast<std::size_t>(venueId) >= progress.size()) return {};
    return progress[static_cast<std::size_t>(venueId)];
}

bool PlayFabMatchmakingService::IsVenueUnlocked(int venueId) const { return GetVenueProgressData(venueId).unlocked; }

// --- searches ----------------------------------------------------------------------------------

CloudFunctionOptions PlayFabMatchmakingService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

// Common road of the search calls. An answer goes through two gates, module still alive and search
// still current, then through the envelope's failure check, and only then to onPayload.
template <typename T>
void PlayFabMatchmakingService::SendSearchCall(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                               std::uint64_t search,
                                               std::function<void(std::shared_ptr<T> payload)> onPayload) {
    const LifetimeToken alive = lifetime_.Token();
    CloudFunctions::ExecuteFunction(
        functionName, ownKeys,
        [this, alive, search, onPayload = std::move(onPayload)](const std::string& functionResult) {
            // The token is tested first because search_ is a member: once the module is gone,
            // reading it through this would be invalid.
            if (!alive || search != search_) return;
            std::shared_ptr<T> payload;
            const FailCallback fail = [this, search](bool, const std::string& text) { ReportMatchmakingFail(search, text); };
            // True means the answer was a failure and the handling ends here. On false the payload
            // can still be null, so each onPayload tests it before use.
            if (FunctionEnvelope::ProcessFunctionFailResponse<T>(functionResult, true, fail, payload)) return;
            onPayload(std::move(payload));
        },
        // The failure text names the error; the module writes no line of its own.
        [this, alive, search](const ::PlayFab::PlayFabError& error) {
            // No search comparison is needed at this place, as ReportMatchmakingFail makes it
            // before touching anything.
            if (alive) ReportMatchmakingFail(search, FailText(error));
        },
        Options());
}

std::uint64_t PlayFabMatchmakingService::BeginSearch(MatchCallback callback) {
    // A new search replaces the previous one: its poll ends and its answers are dropped.
    StopPoll();
    currentTicketRequest_.reset();
    pollRequestActive_ = false;
    isMatchmakingTicketRequestInProgress_ = false;
    isBotRequestInProgress_ = false;
    matchmakingCallback_ = std::move(callback);
    cancelPressed_ = false;
    // The caller captures the number after the increment: if search_ was 4, the new search is 5
    // and answers still carrying 4 fail the comparison. The replaced search's callback has been
    // overwritten above and is not called.
    return ++search_;
}

void PlayFabMatchmakingService::FinishSearch(std::uint64_t search, bool success, const MatchData& matchData) {
    // This check and the increment let a search finish once: the first answer of search 5 moves
    // search_ to 6, and a second answer carrying 5 returns here. The poll routine is not stopped
    // from here; it sees the changed number at its next wake and ends itself.
    if (search != search_) return;
    ++search_;
    currentTicketRequest_.reset();
    pollRequestActive_ = false;
    isMatchmakingTicketRequestInProgress_ = false;
    isBotRequestInProgress_ = false;
    // The callback may start the next search at once: it is called on a copy, after the state
    // of this one is closed.
    const MatchCallback callback = matchmakingCallback_;
    if (callback) callback(success, matchData);
}

void PlayFabMatchmakingService::ReportMatchmakingFail(std::uint64_t search, const std::string& errorText) {
    if (search != search_) return;
    // A cancel waiting for the request that just failed has nothing left to cancel.
    if (cancelPressed_ && cancelCallback_ && !inProgressMatchmakingCancelStandard_) OnCancelCallback(true, "");
    // The cancel callback, if one was waiting, has run before this. Should it have started another
    // search, FinishSearch sees a different number and leaves that search alone.
    FinishSearch(search, false, MatchData::Failure(errorText));
}

void PlayFabMatchmakingService::MatchmakingRequest(int venueId, const std::string& queueType,
                                                   const std::string& mainRegion, bool noLeaguePoints,
                                                   MatchCallback callback) {
    const std::uint64_t search = BeginSearch(std::move(callback));
    // Set after BeginSearch, which clears it. While it is set CanCancelMatchmaking answers false,
    // yet CancelMatchmakingRequest still accepts a cancel and holds it until the ticket arrives.
    isMatchmakingTicketRequestInProgress_ = true;
    CloudFunctionParameters ownKeys;
    // The parameters travel as strings whose meaning lies in their position. Venue 2 with main
    // region "eu" and league points on gives "2", the queue type, "eu", the Regions list, "False".
    ownKeys.Add("MatchParams", std::vector<std::string>{std::to_string(venueId), queueType, mainRegion, Regions,
                                                       noLeaguePoints ? "True" : "False"});
    SendSearchCall<MatchmakingTicketRequest>(
        "RequestMatchmakingTicket", ownKeys, search,
        [this, search, venueId](std::shared_ptr<MatchmakingTicketRequest> ticket) {
            isMatchmakingTicketRequestInProgress_ = false;
            if (!ticket) {
                ReportMatchmakingFail(search, "Can't parse MatchmakingTicketRequest");
                return;
            }
            OnTicket(search, venueId, *ticket);
        });
}

void PlayFabMatchmakingService::OnTicket(std::uint64_t search, int venueId, const MatchmakingTicketRequest& ticket) {
    // Stored before the poll starts, because MatchmakingPoll takes its ids from here and returns
    // at once when there is no ticket. Starting the poll can also end the search, for instance on
    // an unknown venue, hence the number check before the cancel is sent.
    currentTicketRequest_ = ticket;
    StartMatchmakingPoll(search, venueId);
    // A cancel asked for while the ticket was on its way goes out now that there is a ticket.
    if (search == search_ && cancelPressed_ && cancelCallback_ && !inProgressMatchmakingCancelStandard_)
        SendTicketCancel();
}

void PlayFabMatchmakingService::StartMatchmakingPoll(std::uint64_t search, int venueId) {
    StopPoll();
    if (!frameHost_) return;
    pollRoutine_ = frameHost_->StartRoutine(MatchmakingPoll(search, venueId));
}

// Can be called repeatedly: the handle is replaced by an empty one, so a second call finds nothing
// to stop.
void PlayFabMatchmakingService::StopPoll() {
    if (pollRoutine_ && frameHost_) frameHost_->StopRoutine(pollRoutine_);
    pollRoutine_ = Routine();
}

// Waits, polls, and waits again by the venue's intervals. With 5, 3, 2 the polls go out after 5,
// 8, 10, 12 seconds and so on, since the index stops at the last entry.
Routine PlayFabMatchmakingService::MatchmakingPoll(std::uint64_t search, int venueId) {
    if (!currentTicketRequest_) co_return;
    // The ids are copied into the parameters once, so later polls do not read the ticket again for
    // them.
    CloudFunctionParameters ownKeys;
    ownKeys.Add("ticketId", currentTicketRequest_->ticketId);
    ownKeys.Add("queueId", currentTicketRequest_->queueId);
    pollRequestActive_ = true;
    const auto& venues = GetVenueDataList();
    // Searched by the venueId field, whereas GetVenueData goes by index.
    const auto venue = std::find_if(venues.begin(), venues.end(),
                                    [venueId](const VenueData& candidate) { return candidate.venueId == venueId; });
    if (venue == venues.end()) {
        ReportMatchmakingFail(search, Text::FormatWith("Could not find venue data with id: {0}", venueId));
        co_return;
    }
    // A copy: the venue table may be replaced while the poll runs.
    const std::vector<std::int32_t> intervals = venue->resultPollIntervals;
    // An empty list must stop here: intervals[0] would be out of bounds, and size() - 1 would wrap
    // around in unsigned arithmetic.
    if (intervals.empty()) {
        ReportMatchmakingFail(search, Text::FormatWith("Venue {0} has no result poll intervals", venueId));
        co_return;
    }
    std::size_t intervalIndex = 0;
    co_await WaitForSeconds(intervals[0]);
    while (true) {
        // Checked after every wait, since the search may have finished, been cancelled or been
        // replaced in the meantime. The routine then leaves without a report, as whatever closed
        // the search has dealt with its callback.
        if (search != search_ || !currentTicketRequest_ || !pollRequestActive_) co_return;
        intervalIndex = std::min(intervalIndex + 1, intervals.size() - 1);
        SendSearchCall<MatchmakingTicketResult>("CheckMatchmakingStatus", ownKeys, search,
                                                [this, search](std::shared_ptr<MatchmakingTicketResult> answer) {
                                                    if (!answer) {
                                                        ReportMatchmakingFail(search, "Can't parse match data");
                                                        return;
                                                    }
                                                    OnPollAnswer(search, *answer);
                                                });
        co_await WaitForSeconds(intervals[intervalIndex]);
    }
}

void PlayFabMatchmakingService::OnPollAnswer(std::uint64_t search, const MatchmakingTicketResult& answer) {
    // Several polls can be unanswered at the same time, so an answer may arrive after another one
    // has closed the search.
    if (search != search_ || !pollRequestActive_) return;
    // A bot match counts as a success like a match with players. A cancelled ticket fails but
    // passes on the title's own match data, an unknown status fails with a fixed text, and waiting
    // for participants does nothing, so the next poll follows.
    if (answer.Status == MatchmakingTicketResult::TicketStatus_Matched ||
        answer.Status == MatchmakingTicketResult::TicketStatus_MatchedBot) {
        FinishSearch(search, true, answer.MatchData);
    } else if (answer.Status == MatchmakingTicketResult::TicketStatus_Canceled) {
        FinishSearch(search, false, answer.MatchData);
    } else if (answer.Status != MatchmakingTicketResult::TicketStatus_WaitingForParticipants) {
        FinishSearch(search, false, MatchData::Failure(UnknownStatusMessage));
    }
}

void PlayFabMatchmakingService::MatchmakingBotRequest(int venueId, const std::string& queueType, MatchCallback callback) {
    const std::uint64_t search = BeginSearch(std::move(callback));
    isBotRequestInProgress_ = true;
    CloudFunctionParameters ownKeys;
    ownKeys.Add("MatchParams", std::vector<std::string>{std::to_string(venueId), queueType});
    SendSearchCall<MatchmakingTicketResult>(
        "RequestMatchmakingWithBot", ownKeys, search, [this, search](std::shared_ptr<MatchmakingTicketResult> answer) {
            isBotRequestInProgress_ = false;
            // A bot search has no ticket to cancel, so a cancel only sets the flag and is settled
            // here: even a usable match is dropped. OnCancelCallback clears the stored callback,
            // which keeps ReportMatchmakingFail from calling it a second time.
            if (cancelPressed_) {
                OnCancelCallback(true, "");
                ReportMatchmakingFail(search, CancelledByUserMessage);
                return;
            }
            if (!answer) {
                ReportMatchmakingFail(search, "Can't parse match data");
                return;
            }
            FinishSearch(search, true, answer->MatchData);
        });
}

// --- cancel ------------------------------------------------------------------------------------

void PlayFabMatchmakingService::CancelMatchmakingRequest(CancelCallback callback) {
    if (!currentTicketRequest_ && !isMatchmakingTicketRequestInProgress_ && !isBotRequestInProgress_) {
        // Nothing to cancel: said at once rather than left waiting for an answer that never comes.
        if (callback) callback(false, "");
        return;
    }
    cancelCallback_ = std::move(callback);
    cancelPressed_ = true;
    // With a ticket cancel already out, its answer will serve the callback just stored. With no
    // ticket yet, OnTicket or the bot answer picks the cancel up.
    if (inProgressMatchmakingCancelStandard_ || !currentTicketRequest_) return;
    SendTicketCancel();
}

// Needs an open ticket, which both callers make sure of, because the optional is dereferenced
// without a test.
void PlayFabMatchmakingService::SendTicketCancel() {
    inProgressMatchmakingCancelStandard_ = true;
    const std::uint64_t search = search_;
    // A copy, as is the search number: the member can be reset or replaced before the cancel is
    // answered.
    const MatchmakingTicketRequest ticket = *currentTicketRequest_;
    cancelTicket_(
        ticket.queueId, ticket.ticketId, lifetime_.Guard([this, search] {
            inProgressMatchmakingCancelStandard_ = false;
            if (search != search_) {
                // The search ended meanwhile with its own answer: nothing was cancelled.
                OnCancelCallback(false, "");
                return;
            }
            // The poll and the ticket go before the callbacks run, so code called from them finds
            // no open ticket. The cancel callback is told first, then the search's own callback
            // gets its failure.
            StopPoll();
            currentTicketRequest_.reset();
            OnCancelCallback(true, "");
            ReportMatchmakingFail(search, CancelledByUserMessage);
        }),
        lifetime_.Guard([this](const ::PlayFab::PlayFabError& error) {
            // Cleared before the callback so that it may ask for a cancel again at once.
            inProgressMatchmakingCancelStandard_ = false;
            // 2029: the ticket was matched already and the match arrives through the poll. Any
            // other error leaves the search as it was: it was not cancelled either.
            if (error.Error != ::PlayFab::PlayFabErrorCode::MatchmakingTicketAlreadyCompleted)
                Log::Error(CloudFunctions::ErrorLine("MatchmakingCancelStandard", error));
            OnCancelCallback(false, "");
        }));
}

void PlayFabMatchmakingService::OnCancelCallback(bool success, const std::string& text) {
    // Moved out and reset before the call, which lets the callback store a new cancel without it
    // being wiped afterwards. The explicit nullptr is needed because a moved-from std::function
    // may still hold a target.
    const CancelCallback callback = std::move(cancelCallback_);
    cancelCallback_ = nullptr;
    if (callback) callback(success, text);
}

// --- the match ---------------------------------------------------------------------------------

void PlayFabMatchmakingService::ReportMatch(FailCallback callback, int place, const std::vector<std::string>& customParams) {
    // The place always comes first and the custom values follow in their order: place 1 with "a"
    // and "b" is sent as "1", "a", "b".
    std::vector<std::string> matchParams{std::to_string(place)};
    matchParams.insert(matchParams.end(), customParams.begin(), customParams.end());
    CloudFunctionParameters ownKeys;
    ownKeys.Add("MatchParams", matchParams);
    CloudFunctions::CallForText(
        "MatchmakingReportMatchResult", ownKeys, callback,
        lifetime_.Guard([this, callback](const std::string& userData) {
            // The local user data is updated before the caller hears of success, so a callback
            // that reads the player's state does so after the update.
            if (Backend()) Backend()->UpdateLocalUserData(userData);
            if (callback) callback(true, "");
        }),
        Options("ReportMatch"));
}

void PlayFabMatchmakingService::CancelMatch(FailCallback callback) {
    // The success handler captures only the callback and touches no member, so it needs no
    // lifetime guard, unlike the one in ReportMatch.
    CloudFunctions::CallForText(
        "MatchmakingCancelMatch", {}, callback,
        [callback](const std::string&) {
            if (callback) callback(true, "");
        },
        Options("CancelMatch"));
}

}  // namespace Halvoran::GameBackend
