/*
 * Runs the service against the embedded title, so that state, refresh and maintenance answers come
 * from real server functions. SetUp performs one real login and queues its result for the scripted
 * login service, and LogIn then goes on to the start-up call. Answers arrive through a queue: a
 * test must call Settle, or pump it, before it looks at a result, and refreshes also need stepped
 * frames. The last fixture puts faults on the wire and checks that each flow ends once and leaves
 * the service usable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudTestSupport.h"
#include "backend/service/BackendServiceTestSupport.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/wire/TitleTransport.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/TitleSwitches.h"

namespace BackendServiceTests {
namespace {

using TreePtr = std::shared_ptr<Halvoran::PropertyTree>;

// The backend service against the embedded title: its cloud functions and GetTime go through the
// PlayFab stand-in, only the login is scripted (with a real login's result) and the frame loop
// is stepped by the test.
class BackendTitleTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        cloud = std::make_unique<CloudTests::CloudTest>();
        Engine::PlayerLoop::Reset();
        // One second for each frame, so frame counts in the tests can be read as seconds.
        Engine::PlayerLoop::SetFrameTime(1.0);
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();

        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "service-player";
        // The title starts without this player, so the login has to create the account.
        request.CreateAccount = true;
        PlayFabTests::Answer<::PlayFab::ClientModels::LoginResult> answer;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(request, answer.OnSuccess(), answer.OnError());
        // Delivers the queued answer; before this, answer.result is still empty.
        Settle();
        ASSERT_TRUE(answer.result);
        auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(std::make_shared<::PlayFab::ClientModels::LoginResult>(*answer.result));
        login->loginResults.push_back(result);
        // Kept so that a later login in the same test can use the same player without asking the
        // title again.
        relogin = result->PlayFabLoginResult();

        PlayFabBackendService::Environment environment = MakeBackendEnvironment();
        // Returns the fake on each request, so results that a test queues later reach the service
        // too.
        environment.loginService = [this] { return login; };
        environment.dataService = data;
        environment.frameHost = frameHost;
        environment.config = std::make_shared<Halvoran::GameBackend::BackendClientConfig>();
        service = std::make_shared<PlayFabBackendService>(environment);
        service->Initialize();
        // Drops the lines written during set-up, so the log checks see only the test's own flow.
        log.Clear();
    }
    void TearDown() override {
        // The service is shut down and released before the frame host, the loop and the cloud
        // support it works with.
        service->Deinitialize();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        ::Server::TitleSwitches::Reset();
        cloud.reset();
        LocalTitleTest::TearDown();
    }

    std::unique_ptr<CloudTests::CloudTest> cloud;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<FakeLoginService> login = std::make_shared<FakeLoginService>();
    std::shared_ptr<FlagsDataService> data = std::make_shared<FlagsDataService>();
    std::shared_ptr<PlayFabBackendService> service;
    Halvoran::PlayFab::LoginResult::PlayFabLoginResultPtr relogin;
};

TEST_F(BackendTitleTest, TheFirstStateReachesEveryKeyAndAStaleFlagRefreshesIt) {
    std::vector<std::string> userDataKeys;
    const auto subscription = service->UserDataEntryReceived().Subscribe([&](const TreePtr& tree) {
        // Emptied on each event, so the list holds the keys of the latest state and not a sum over
        // several.
        userDataKeys.clear();
        for (const auto& [key, child] : tree->PropertyTrees()) userDataKeys.push_back(key);
    });
    std::optional<bool> success;
    service->LogIn([&](bool ok, const std::string&) { success = ok; });
    Settle();
    ASSERT_TRUE(success);
    EXPECT_TRUE(*success);
    EXPECT_TRUE(service->IsReady());
    // Compared with the server's own key list, so a key added there is expected here without a
    // change to the test.
    EXPECT_EQ(userDataKeys.size(), Server::ServerState::UserDataKeys.size());

    std::vector<std::string> stale{"UserData"};
    const auto module = service->GetIntervalDataRefreshFlags().Subscribe(
        [&stale]() -> const std::vector<std::string>* { return &stale; });
    // Cleared so that the keys counted below can only come from the refresh.
    userDataKeys.clear();
    // Ten seconds are enough for the default interval, as no interval is set in this fixture.
    Engine::PlayerLoop::RunFrames(10);
    Settle();
    EXPECT_FALSE(service->RequestInProgress());
    EXPECT_EQ(userDataKeys.size(), Server::ServerState::UserDataKeys.size());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(BackendTitleTest, BothChecksReportTheTitlesMaintenance) {
    ::Server::TitleSwitches::SetMaintenance(::Server::TitleSwitches::Maintenance::ApiRequestsDisabled);
    std::vector<bool> reported;
    const auto subscription = service->MaintenanceStatusReceived().Subscribe([&](bool on) { reported.push_back(on); });
    // This check goes through the cloud function and the next one through the time request. Both
    // are called without a callback and still raise the event.
    service->CheckMaintenanceStatusAzure();
    Settle();
    service->CheckMaintenanceStatusPlayFab();
    Settle();
    EXPECT_EQ(reported, (std::vector<bool>{true, true}));
}

TEST_F(BackendTitleTest, AFailedCallEndsItsFlowAndTheNextOneGoesThrough) {
    ::PlayFab::LocalTitle::FailNext("ExecuteFunction", Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    std::optional<bool> success;
    service->LogIn([&](bool ok, const std::string&) { success = ok; });
    Settle();
    ASSERT_TRUE(success);
    EXPECT_FALSE(*success);
    // The login itself was fine, but its start-up call was refused, so the service must not count
    // as ready.
    EXPECT_FALSE(service->IsReady());

    success.reset();
    auto again = std::make_shared<Halvoran::PlayFab::LoginResult>();
    again->SetIsSuccessful(true);
    again->SetPlayFabLoginResult(relogin);
    // A new result is needed, since the first login has used up the one queued by SetUp.
    login->loginResults = {again};
    service->LogIn([&](bool ok, const std::string&) { success = ok; });
    Settle();
    ASSERT_TRUE(success);
    EXPECT_TRUE(*success);

    std::vector<std::string> stale{"UserData"};
    const auto module = service->GetIntervalDataRefreshFlags().Subscribe(
        [&stale]() -> const std::vector<std::string>* { return &stale; });
    ::PlayFab::LocalTitle::FailNext("ExecuteFunction", Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    service->SetIntervalDataForceRequest(true);
    // Sends the forced refresh into the failure set just above; Settle then brings the error back.
    Engine::PlayerLoop::RunFrames(1);
    Settle();
    EXPECT_FALSE(service->RequestInProgress());
    EXPECT_EQ(log.Count("IntervalDataRefresh errorCallback ServiceUnavailable"), 1);
    int received = 0;
    const auto subscription = service->UserDataEntryReceived().Subscribe([&](const TreePtr&) { ++received; });
    // The failed request must have been cleared, or this second force would wait forever and
    // received would stay at zero.
    service->SetIntervalDataForceRequest(true);
    Engine::PlayerLoop::RunFrames(1);
    Settle();
    EXPECT_EQ(received, 1);
}


// The start-up call and a refresh, each with one fault on every call of the wire: every flow ends,
// with success or a failure it reports once, and the next call after the fault goes through.
struct WireFaultCase {
    std::string name;
    ::PlayFab::Wire::WireFault fault;
    // Whether a flow under this fault ends in success. An answer that is only late still counts as
    // one.
    bool succeeds;
};

class BackendWireFaultTest : public BackendTitleTest, public ::testing::WithParamInterface<WireFaultCase> {
protected:
    // The base set-up runs first, so its real login is finished before the clock and any fault
    // come into play.
    void SetUp() override {
        BackendTitleTest::SetUp();
        Transport().Faults().Clear();
        // A dropped call ends only through this limit. At 60 milliseconds the wait stays within a
        // few steps of RunUntil.
        Transport().SetDropTimeout(std::chrono::milliseconds(60));
        clock.emplace(Transport());
    }
    void TearDown() override {
        Transport().Faults().Clear();
        // Sets a long limit again, so that the short one does not affect what runs after this
        // test.
        Transport().SetDropTimeout(std::chrono::milliseconds(10'000));
        // Timed answers still held back arrive through the queue; let them pass first.
        clock.reset();
        Pump(5);
        BackendTitleTest::TearDown();
    }

    static ::PlayFab::Wire::ITitleTransport& Transport() { return ::PlayFab::Wire::CurrentTransport(); }

    // Pumps, moving the wire's clock on a little at a time, until done() holds: each flow is a
    // chain of calls whose answers the fault may hold back for a while.
    void RunUntil(const std::function<bool()>& done) {
        // The bound gives at most 1000 steps of 10 milliseconds, ten seconds on the wire's clock.
        // A 30 millisecond delay takes about three steps for each call. Reaching the bound is no
        // failure by itself, so callers have to check the outcome afterwards.
        for (int step = 0; step < 1000 && !done(); ++step) {
            Pump();
            clock->Advance(std::chrono::milliseconds(10));
        }
    }

    std::optional<PlayFabTests::WireClock> clock;

    void SetFaultOnEveryCall() {
        // Applies to every call until Faults().Clear(), so a flow made of several calls meets the
        // fault at each of them.
        Transport().Faults().Set(::PlayFab::Wire::WireFaultSwitch::AnyCall, GetParam().fault,
                                 ::PlayFab::Wire::WireFaultSwitch::Always);
    }
};

TEST_P(BackendWireFaultTest, TheStartUpCallEndsOnceAndTheNextLoginGoesThrough) {
    SetFaultOnEveryCall();
    // A counter and not a flag, so that a callback which runs twice would be noticed.
    int answers = 0;
    bool success = false;
    service->LogIn([&](bool ok, const std::string&) {
        ++answers;
        success = ok;
    });
    RunUntil([&] { return answers > 0; });
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(success, GetParam().succeeds);
    // Readiness has to agree with the callback: a failed flow must not leave the service ready.
    EXPECT_EQ(service->IsReady(), GetParam().succeeds);

    // From here the wire works normally, so a failure of the second login could only come from
    // something the first one left behind.
    Transport().Faults().Clear();
    auto again = std::make_shared<Halvoran::PlayFab::LoginResult>();
    again->SetIsSuccessful(true);
    again->SetPlayFabLoginResult(relogin);
    login->loginResults = {again};
    answers = 0;
    service->LogIn([&](bool ok, const std::string&) {
        ++answers;
        success = ok;
    });
    RunUntil([&] { return answers > 0; });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(success);
    EXPECT_TRUE(service->IsReady());
}

TEST_P(BackendWireFaultTest, ARefreshEndsAndTheNextOneIsHandedOut) {
    std::optional<bool> success;
    // This login runs before any fault is set, because the refresh needs a ready service.
    service->LogIn([&](bool ok, const std::string&) { success = ok; });
    Settle();
    ASSERT_TRUE(success && *success);

    int received = 0;
    const auto subscription = service->UserDataEntryReceived().Subscribe([&](const TreePtr&) { ++received; });
    std::vector<std::string> stale{"UserData"};
    const auto module = service->GetIntervalDataRefreshFlags().Subscribe(
        [&stale]() -> const std::vector<std::string>* { return &stale; });

    SetFaultOnEveryCall();
    service->SetIntervalDataForceRequest(true);
    Engine::PlayerLoop::RunFrames(1);
    // Shows that the request really is open; otherwise the wait below would end at once and prove
    // nothing.
    EXPECT_TRUE(service->RequestInProgress());
    // With the list empty, no module asks for a further refresh while this one comes to its end.
    stale.clear();
    RunUntil([&] { return !service->RequestInProgress(); });
    EXPECT_FALSE(service->RequestInProgress());
    // The delayed refresh hands out its state once, while the failed and the dropped one hand out
    // nothing.
    EXPECT_EQ(received, GetParam().succeeds ? 1 : 0);

    Transport().Faults().Clear();
    // The title answers a player's refresh once per two seconds on its clock: the next one waits
    // for its turn.
    ::Server::TitleSwitches::SetClock(::Server::TitleSwitches::Now().AddSeconds(2));
    received = 0;
    // The module's callback points at this list, so filling it again is enough to make the data
    // stale.
    stale = {"UserData"};
    service->SetIntervalDataForceRequest(true);
    Engine::PlayerLoop::RunFrames(1);
    // Waits for both the state and the end of the request, so the test does not finish with a call
    // still open.
    RunUntil([&] { return received > 0 && !service->RequestInProgress(); });
    EXPECT_EQ(received, 1);
}

// The delayed answer still brings the state. Failed returns an error, and Dropped gets no answer
// and ends through the time limit set in SetUp; both count as failures.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, BackendWireFaultTest,
    ::testing::Values(
        WireFaultCase{"Delayed", ::PlayFab::Wire::WireFault::Delay(std::chrono::milliseconds(30)), true},
        WireFaultCase{"Failed", ::PlayFab::Wire::WireFault::Fail(::PlayFab::PlayFabErrorCode::ServiceUnavailable),
                      false},
        WireFaultCase{"Dropped", ::PlayFab::Wire::WireFault::Drop(), false}),
    [](const ::testing::TestParamInfo<WireFaultCase>& param) { return param.param.name; });

}  // namespace
}  // namespace BackendServiceTests
