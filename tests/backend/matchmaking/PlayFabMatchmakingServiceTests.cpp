/*
 * Drives PlayFabMatchmakingService through whole searches, with time advanced frame by frame and
 * cloud answers given by hand. A search goes from a ticket request over repeated status polls to
 * one final answer, while a bot search is a single request; a cancel can cut into either. The
 * fixture collects search answers and cancel answers in separate lists, so a missing, doubled or
 * misplaced callback shows up in a comparison. Cloud calls are addressed by their index, which
 * lets a test answer polls late or out of order. Venues and trophies reach the service through the
 * backend's events, and match reports send their answers back the same way.
 */
#include "backend/matchmaking/PlayFabMatchmakingService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/matchmaking/MatchmakingTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace MatchmakingTests {
namespace {

using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::PlayFabMatchmakingService;
using ModuleTests::PlayFabErrorOf;
using ModuleTests::Tree;

// The shipped venues: 0–99, 100–299, 300–99999, polled at 2, 3, 5 seconds.
constexpr const char* Venues = R"({"matchmakingData": {"venuesData": [
    {"venueId": 0, "requiredTrophies": 0, "maxTrophies": 99, "winCurrencyPrize": [50], "resultPollIntervals": [2, 3, 5]},
    {"venueId": 1, "requiredTrophies": 100, "maxTrophies": 299, "winCurrencyPrize": [99], "resultPollIntervals": [2, 3, 5]},
    {"venueId": 2, "requiredTrophies": 300, "maxTrophies": 99999, "winCurrencyPrize": [200], "resultPollIntervals": [2, 3, 5]}]}})";

// MatchData is present even without an id, so a status such as "Error" arrives as a readable
// payload with an empty matchId.
std::string Status(const std::string& status, const std::string& matchId = "") {
    return R"({"Status": ")" + status + R"(", "MatchData": {"matchId": ")" + matchId + R"("}})";
}

// The defaulted comparison covers all three fields, so each expected answer pins the error text
// along with the result and the id.
struct SearchAnswer {
    bool success = false;
    std::string matchId;
    std::string error;
    friend bool operator==(const SearchAnswer&, const SearchAnswer&) = default;
};

// Keeps both handlers of a ticket cancel, so that a test chooses when the cancel ends and whether
// it succeeds.
struct TicketCancel {
    std::string queueName;
    std::string ticketId;
    std::function<void()> onSuccess;
    Halvoran::GameBackend::CloudFunctions::ErrorHandler onError;
};

class PlayFabMatchmakingServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // One frame lasts one second, which turns the poll intervals of 2, 3 and 5 seconds into
        // whole numbers of frames.
        Engine::PlayerLoop::SetFrameTime(1.0);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        frameHost->Initialize();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendMatchmakingTypes(registry);
        // The cancel function only stores its arguments. A cancel therefore stays open until a
        // test calls one of the stored handlers.
        service = std::make_unique<PlayFabMatchmakingService>(PlayFabMatchmakingService::Environment{
            .module = {.backendService = backend, .dataService = nullptr},
            .frameHost = frameHost,
            .sendFunction = cloud.Sender(),
            .cancelTicket = [this](const std::string& queue, const std::string& ticket, std::function<void()> onSuccess,
                                   Halvoran::GameBackend::CloudFunctions::ErrorHandler onError) {
                cancels.push_back({queue, ticket, std::move(onSuccess), std::move(onError)});
            }});
        service->Initialize();
        // The venues come in after Initialize, through the same event a test uses to replace them.
        // Their intervals are needed for polling, so a search without this step would find no
        // venue.
        backend->ApplicationDataReceived().Invoke(Tree(Venues));
    }
    // The service is shut down and released before the fixture lets go of the frame host, and the
    // player loop is reset last, when the service no longer exists.
    void TearDown() override {
        service->Deinitialize();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
    }

    // Answers are appended and never overwritten, so a callback that comes twice leaves two
    // entries.
    PlayFabMatchmakingService::MatchCallback Record() {
        return [this](bool success, const MatchData& match) { answers.push_back({success, match.matchId, match.error}); };
    }
    PlayFabMatchmakingService::CancelCallback RecordCancel() {
        return [this](bool success, const std::string& text) { cancelAnswers.emplace_back(success, text); };
    }
    // A ticket search whose ticket the title has given.
    void OpenTicket() {
        // Venue 0 is used, so the first poll is due 2 seconds after the ticket. The ticket request
        // has to be the latest cloud call when AnswerLast runs.
        service->MatchmakingRequest(0, "Standard", "us", false, Record());
        cloud.AnswerLast(R"({"ticketId": "t-1", "queueId": "Standard"})");
    }
    // The frames run until the poll count grows, at most the given seconds; the seconds it took.
    int SecondsToNextPoll(int atMost = 30) {
        // Polls are counted before the first frame, so only a new one ends the loop; right after a
        // ticket for venue 0 the result is 2. The result -1 means no poll within the limit, and 30
        // seconds is far above the longest interval of 5.
        const std::size_t before = cloud.Count("CheckMatchmakingStatus");
        for (int second = 1; second <= atMost; ++second) {
            Engine::PlayerLoop::RunFrames(1);
            if (cloud.Count("CheckMatchmakingStatus") > before) return second;
        }
        return -1;
    }
    // Searches from the end. The index is tested before it is decreased, so with two calls it
    // visits 1 and 0 and the unsigned value is not used after wrapping. Without a poll the result
    // is the size, which is not a valid index.
    std::size_t LastPoll() const {
        for (std::size_t i = cloud.calls.size(); i-- > 0;)
            if (cloud.calls[i].functionName == "CheckMatchmakingStatus") return i;
        return cloud.calls.size();
    }

    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    std::unique_ptr<PlayFabMatchmakingService> service;
    std::vector<TicketCancel> cancels;
    std::vector<SearchAnswer> answers;
    std::vector<std::pair<bool, std::string>> cancelAnswers;
};

// An empty venues text keeps the fixture's three venues. The expected index is a position in the
// list, not a venueId.
struct VenueCase {
    std::string name;
    std::string venues;
    int trophies = 0;
    int expected = 0;  // the venue's index, -1 for none
};

class CurrentVenueTest : public PlayFabMatchmakingServiceTest, public ::testing::WithParamInterface<VenueCase> {};

TEST_P(CurrentVenueTest, TheTrophiesPickTheVenue) {
    // The venues must be replaced before the trophies are looked up, as the choice is made against
    // the current list.
    if (!GetParam().venues.empty()) backend->ApplicationDataReceived().Invoke(Tree(GetParam().venues));
    backend->UserDataEntryReceived().Invoke(
        Tree(R"({"matchmakingUserData": {"totalTrophies": )" + std::to_string(GetParam().trophies) + "}}"));
    const auto* venue = service->GetCurrentVenue();
    if (GetParam().expected < 0) {
        EXPECT_EQ(venue, nullptr);
        return;
    }
    ASSERT_NE(venue, nullptr);
    // Comparing addresses shows that the result points into the service's own list, and tells
    // apart venues that carry no id, as in the overlapping case.
    EXPECT_EQ(venue, &service->GetVenueDataList()[static_cast<std::size_t>(GetParam().expected)]);
}

// With 150 trophies the range 100–299 gives index 1, while in the overlapping lists 150 fits both
// 0–200 and 100–300 and the first wins. 100000 lies above the last maximum of 99999 and still gets
// the last venue. Only an empty list gives no venue. The names must be unique and made of letters
// and digits, because they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Venues, CurrentVenueTest,
    ::testing::Values(VenueCase{"InItsRange", "", 150, 1}, VenueCase{"AtTheFloor", "", 0, 0},
                      VenueCase{"AboveEveryRange", "", 100000, 2},
                      VenueCase{"OverlappingRangesTakeTheEarlier",
                                R"({"matchmakingData": {"venuesData": [{"requiredTrophies": 0, "maxTrophies": 200},
                                    {"requiredTrophies": 100, "maxTrophies": 300}]}})",
                                150, 0},
                      VenueCase{"NoVenues", R"({"matchmakingData": {"venuesData": []}})", 10, -1}),
    [](const ::testing::TestParamInfo<VenueCase>& testCase) { return testCase.param.name; });

TEST_F(PlayFabMatchmakingServiceTest, LookUpsOutsideTheListsAnswerEmpty) {
    EXPECT_EQ(service->TotalTrophies(), 0) << "no user part yet";
    EXPECT_EQ(service->GetVenueData(-1), nullptr);
    // With three venues 3 is the first index past the end, and 2 is the last valid one.
    EXPECT_EQ(service->GetVenueData(3), nullptr);
    ASSERT_NE(service->GetVenueData(2), nullptr);
    EXPECT_EQ(service->GetVenueData(2)->winCurrencyPrize, (std::vector<std::int64_t>{200}));

    backend->UserDataEntryReceived().Invoke(Tree(R"({"matchmakingUserData": {"totalTrophies": 120,
        "venuesProgress": [{"venueId": 0, "userTrophies": 120, "unlocked": true}]}})"));
    EXPECT_TRUE(service->IsVenueUnlocked(0));
    EXPECT_FALSE(service->IsVenueUnlocked(1));
    // An unknown venue gives a default entry whose venueId is 0, not 5. A caller can't detect the
    // miss by the id, as it looks like venue 0 locked.
    EXPECT_FALSE(service->GetVenueProgressData(5).unlocked);
    EXPECT_EQ(service->GetVenueProgressData(5).venueId, 0);
}

TEST_F(PlayFabMatchmakingServiceTest, TreesWithoutTheKeysEmptyTheCopies) {
    // Each tree replaces what was held before: the 120 trophies do not survive a later tree that
    // lacks the key, and the venue list is emptied in the same way.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"matchmakingUserData": {"totalTrophies": 120}})"));
    backend->UserDataEntryReceived().Invoke(Tree(R"({"inventoryUserData": {}})"));
    EXPECT_EQ(service->TotalTrophies(), 0) << "trophies read 0 until a tree with the key";
    backend->ApplicationDataReceived().Invoke(Tree(R"({"currencyConfig": {}})"));
    EXPECT_TRUE(service->GetVenueDataList().empty());
}

TEST_F(PlayFabMatchmakingServiceTest, TheTicketIsPolledAtTheVenuesIntervals) {
    // The parameters are compared as exact text, so the order of the keys, the venue number sent
    // as a string and the spelling "True" are all fixed by this test.
    service->MatchmakingRequest(1, "Standard", "us", true, Record());
    ASSERT_EQ(cloud.calls.size(), 1U);
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"MatchParams":["1","Standard","us",)"
                                  R"("eu,us,asia,jp,au,usw,sa,cae,kr,in","True"]})");
    EXPECT_FALSE(service->CanCancelMatchmaking()) << "the ticket request is in flight";
    cloud.AnswerLast(R"({"ticketId": "t-1", "queueId": "Standard"})");
    EXPECT_TRUE(service->CanCancelMatchmaking());

    std::vector<int> pollSeconds;
    int elapsed = 0;
    // No poll is answered in this loop. Each wait counts from the poll before it, and the sum
    // gives 2, 2 + 3 = 5, 5 + 5 = 10, then 5 more each time.
    for (int i = 0; i < 5; ++i) {
        elapsed += SecondsToNextPoll();
        pollSeconds.push_back(elapsed);
    }
    EXPECT_EQ(pollSeconds, (std::vector<int>{2, 5, 10, 15, 20})) << "the last interval repeats; no poll waits for an answer";
    // The poll carries the ticket and queue from the answer to the ticket request.
    EXPECT_EQ(cloud.Parameter(LastPoll()), R"({"serverVersion":0,"respComp":false,"ticketId":"t-1","queueId":"Standard"})");
    EXPECT_TRUE(answers.empty());
}

TEST_F(PlayFabMatchmakingServiceTest, TheSearchEndsAtItsFirstFinalStatus) {
    OpenTicket();
    // A waiting status neither ends the search nor calls back. Three rounds go through every
    // listed interval before the match comes.
    for (int i = 0; i < 3; ++i) {
        SecondsToNextPoll();
        cloud.AnswerPayload(LastPoll(), Status("WaitingForParticipants"));
    }
    SecondsToNextPoll();
    cloud.AnswerPayload(LastPoll(), Status("Matched", "m-1"));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{true, "m-1", ""}}));
    EXPECT_FALSE(service->CurrentTicketRequest());
    EXPECT_EQ(SecondsToNextPoll(), -1) << "the poll has ended";
}

TEST_F(PlayFabMatchmakingServiceTest, AnswersOfEarlierPollsAfterTheFinalOneAreIgnored) {
    OpenTicket();
    SecondsToNextPoll();
    // The index is kept because LastPoll moves on with the next poll, and this earlier one is to
    // be answered after it.
    const std::size_t first = LastPoll();
    SecondsToNextPoll();
    const std::size_t second = LastPoll();
    cloud.AnswerPayload(second, Status("Matched", "m-1"));
    cloud.AnswerPayload(first, Status("Matched", "m-1"));
    // The same old poll now fails as well, so the error path is shown to be closed after the final
    // status, not only the success path.
    cloud.Fail(first, PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{true, "m-1", ""}})) << "a late Matched would start a second match";

    // The next search is not touched by the first one's stragglers either.
    OpenTicket();
    // The index still names a poll of the first search, since new calls are added behind it. Its
    // "Canceled" must not end the second search, so the answer count stays at 1.
    cloud.AnswerPayload(second, Status("Canceled"));
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_TRUE(service->CurrentTicketRequest());
}

// The status is a complete envelope and not just a payload. That allows a refused envelope as a
// case, and it is why the test uses Answer instead of AnswerPayload.
struct StatusCase {
    std::string name;
    std::string status;
    SearchAnswer expected;
};

class PollStatusTest : public PlayFabMatchmakingServiceTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PollStatusTest, AFinalStatusEndsTheSearch) {
    OpenTicket();
    SecondsToNextPoll();
    cloud.Answer(LastPoll(), GetParam().status);
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{GetParam().expected}));
    EXPECT_FALSE(service->CurrentTicketRequest());
}

// "Canceled" fails with an empty error and keeps its match id, so a failed search can have no
// text. "Error" and an empty payload get fixed texts from the service, while a refused envelope
// passes its own message through.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PollStatusTest,
    ::testing::Values(
        StatusCase{"MatchedBot", ModuleTests::Envelope(Status("MatchedBot", "m-2")), {true, "m-2", ""}},
        StatusCase{"Canceled", ModuleTests::Envelope(Status("Canceled", "m-3")), {false, "m-3", ""}},
        StatusCase{"Error", ModuleTests::Envelope(Status("Error")), {false, "", "Unknown matchmaking ticket status"}},
        StatusCase{"Unreadable", ModuleTests::Envelope(""), {false, "", "Can't parse match data"}},
        StatusCase{"RefusedEnvelope", ModuleTests::FailedEnvelope("Unknown ticket"), {false, "", "Unknown ticket"}}),
    [](const ::testing::TestParamInfo<StatusCase>& testCase) { return testCase.param.name; });

TEST_F(PlayFabMatchmakingServiceTest, APollWithoutVenueOrIntervalsFailsWithAText) {
    // The ticket request goes out even for a venue that does not exist; the failure comes once the
    // ticket is there and polling would begin.
    service->MatchmakingRequest(7, "Standard", "us", false, Record());
    cloud.AnswerLast(R"({"ticketId": "t-1", "queueId": "Standard"})");
    backend->ApplicationDataReceived().Invoke(
        Tree(R"({"matchmakingData": {"venuesData": [{"venueId": 0, "resultPollIntervals": []}]}})"));
    // A new search can start directly after the failed one, which shows that the failure released
    // the first search.
    service->MatchmakingRequest(0, "Standard", "us", false, Record());
    cloud.AnswerLast(R"({"ticketId": "t-2", "queueId": "Standard"})");
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{false, "", "Could not find venue data with id: 7"},
                                                  {false, "", "Venue 0 has no result poll intervals"}}));
    EXPECT_EQ(SecondsToNextPoll(), -1) << "nothing is polled";
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelWithoutASearchAnswersAtOnce) {
    // With nothing to cancel the callback gets false and an empty text during the call itself, and
    // no ticket cancel is sent.
    service->CancelMatchmakingRequest(RecordCancel());
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_TRUE(cancels.empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelledTicketEndsTheSearch) {
    OpenTicket();
    // Asking for the cancel does not end the search yet. Until the ticket cancel reports back a
    // second one is not offered, and only its success stops the poll and answers both callbacks:
    // true for the cancel, false with a text for the search.
    service->CancelMatchmakingRequest(RecordCancel());
    ASSERT_EQ(cancels.size(), 1U);
    EXPECT_EQ(cancels[0].queueName, "Standard");
    EXPECT_EQ(cancels[0].ticketId, "t-1");
    EXPECT_FALSE(service->CanCancelMatchmaking());
    cancels[0].onSuccess();
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{false, "", "Matchmaking cancelled by user"}}));
    EXPECT_EQ(SecondsToNextPoll(), -1) << "the poll is stopped";
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelRefusedForAMatchedTicketLetsTheMatchArrive) {
    OpenTicket();
    service->CancelMatchmakingRequest(RecordCancel());
    // The ticket was matched before the cancel arrived. This is an ordinary race, so it is not
    // logged, and the search must stay open or the player would miss a match that has been made.
    cancels[0].onError(PlayFabErrorOf(::PlayFab::PlayFabErrorCode::MatchmakingTicketAlreadyCompleted));
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_EQ(log.Count("MatchmakingCancelStandard"), 0);
    SecondsToNextPoll();
    cloud.AnswerPayload(LastPoll(), Status("MatchedBot", "m-1"));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{true, "m-1", ""}}));
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelFailingOtherwiseSaysFalseAndTheSearchGoesOn) {
    OpenTicket();
    service->CancelMatchmakingRequest(RecordCancel());
    // Other errors leave the search open too, but they are logged once as an error. The cancel
    // callback gets an empty text, so the details are found only in the log.
    cancels[0].onError(PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{false, ""}})) << "nothing was cancelled";
    EXPECT_EQ(log.Count(Engine::LogType::Error, "MatchmakingCancelStandard errorCallback ServiceUnavailable 400 BadRequest down"), 1);
    EXPECT_TRUE(service->CurrentTicketRequest());
    EXPECT_NE(SecondsToNextPoll(), -1) << "the poll goes on";
    EXPECT_TRUE(answers.empty());
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelDuringTheTicketRequestGoesOutWithTheTicket) {
    // The cancel is remembered while there is no ticket id. Its callback stays silent until the
    // ticket has come and the cancel sent for it has an outcome.
    service->MatchmakingRequest(0, "Standard", "us", false, Record());
    service->CancelMatchmakingRequest(RecordCancel());
    EXPECT_TRUE(cancels.empty()) << "no ticket to cancel yet";
    EXPECT_TRUE(cancelAnswers.empty());
    cloud.AnswerLast(R"({"ticketId": "t-1", "queueId": "Standard"})");
    ASSERT_EQ(cancels.size(), 1U);
    cancels[0].onSuccess();
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{false, "", "Matchmaking cancelled by user"}}));
}

TEST_F(PlayFabMatchmakingServiceTest, TheBotRoadAnswersWithTheMadeMatch) {
    // A bot search has no ticket and no polls: the answer to this one call is the match. It can be
    // cancelled from the start, unlike a ticket search whose request is still in flight.
    service->MatchmakingBotRequest(2, "Standard", Record());
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"MatchParams":["2","Standard"]})");
    EXPECT_TRUE(service->CanCancelMatchmaking());
    cloud.AnswerLast(Status("MatchedBot", "m-1"));

    service->MatchmakingBotRequest(0, "Standard", Record());
    cloud.AnswerLast("");
    service->MatchmakingBotRequest(0, "Standard", Record());
    // Index 2 is the third bot request. Each one before it was answered first, so the searches
    // follow one another and do not overlap.
    cloud.Fail(2, PlayFabErrorOf(::PlayFab::PlayFabErrorCode::CloudScriptFunctionError, "broke"));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{true, "m-1", ""},
                                                  {false, "", "Can't parse match data"},
                                                  {false, "", "Matchmaking fail CloudScriptFunctionError 400 BadRequest broke"}}));
    EXPECT_EQ(log.Count("Matchmaking fail"), 0) << "the failure text is not logged";
}

TEST_F(PlayFabMatchmakingServiceTest, ACancelDuringTheBotRequestWaitsForItsAnswer) {
    // There is no ticket to cancel, so the wish is kept until the answer comes. It then wins over
    // the match: m-1 is dropped, and the search ends as cancelled.
    service->MatchmakingBotRequest(0, "Standard", Record());
    service->CancelMatchmakingRequest(RecordCancel());
    EXPECT_TRUE(cancels.empty());
    EXPECT_TRUE(cancelAnswers.empty());
    cloud.AnswerLast(Status("MatchedBot", "m-1"));
    EXPECT_EQ(cancelAnswers, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    EXPECT_EQ(answers, (std::vector<SearchAnswer>{{false, "", "Matchmaking cancelled by user"}}));
}

TEST_F(PlayFabMatchmakingServiceTest, TheReportsAnswerReachesEveryModule) {
    std::vector<std::pair<bool, std::string>> outcomes;
    const auto record = [&](bool success, const std::string& text) { outcomes.emplace_back(success, text); };
    // The venue number goes first as a string, and the given texts follow unchanged. With an empty
    // list only the venue is sent, as in the second report below.
    service->ReportMatch(record, 0, {"false", "95,3,2,1,0"});
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"MatchParams":["0","false","95,3,2,1,0"]})");
    // The answer is itself a user data tree. It is handed to the backend, which records one text,
    // and the service's trophies follow from it.
    cloud.AnswerLast(R"({"matchmakingUserData": {"totalTrophies": 30}})");
    EXPECT_EQ(service->TotalTrophies(), 30);
    EXPECT_EQ(backend->userDataTexts.size(), 1U);

    service->ReportMatch(record, 1, {});
    EXPECT_EQ(cloud.Parameter(1), R"({"serverVersion":0,"respComp":false,"MatchParams":["1"]})");
    // The callback gets only the message "down", while the error's code goes to the log. The
    // refused envelope below hands over its own text instead.
    cloud.Fail(1, PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    service->CancelMatch(record);
    cloud.Answer(2, ModuleTests::FailedEnvelope("No match in progress"));
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, std::string>>{{true, ""}, {false, "down"}, {false, "No match in progress"}}));
    EXPECT_EQ(log.Count("ReportMatch errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(service->TotalTrophies(), 30) << "a failed report changes nothing";
}

// The match's end tells the result window on this callback: by then the answer's data must have
// reached the modules, or the window would wait for data that has come already.
TEST_F(PlayFabMatchmakingServiceTest, TheReportsCallbackComesOnceAfterItsDataHasReachedTheModules) {
    std::vector<int> trophiesSeen;
    // The trophies are read inside the callback: 42 proves that the data was applied first,
    // whereas a callback ahead of the data would record 0.
    service->ReportMatch([&](bool success, const std::string&) { trophiesSeen.push_back(success ? service->TotalTrophies() : -1); },
                         0, {"false", "84,2,1,0,3"});
    EXPECT_TRUE(trophiesSeen.empty()) << "nothing before the answer";
    cloud.AnswerLast(R"({"matchmakingUserData": {"totalTrophies": 42}})");
    EXPECT_EQ(trophiesSeen, (std::vector<int>{42}));
    EXPECT_EQ(backend->userDataTexts.size(), 1U);

    // A refused report brings no user data, so the backend's count stays at 1 while the callback
    // adds a single -1.
    service->ReportMatch([&](bool success, const std::string&) { trophiesSeen.push_back(success ? 1 : -1); }, 2, {});
    cloud.Answer(1, ModuleTests::FailedEnvelope("MATCH_ALREADY_REPORTED"));
    EXPECT_EQ(trophiesSeen, (std::vector<int>{42, -1})) << "a failure is told too, once";
    EXPECT_EQ(backend->userDataTexts.size(), 1U);
}

}  // namespace
}  // namespace MatchmakingTests
