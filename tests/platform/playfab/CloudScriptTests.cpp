/*
 * Runs server functions through the client's ExecuteFunction call against a local title and checks
 * what a handler is given, what the title keeps and when a call is refused. The fixture registers
 * its handlers once the base set-up has reset the title, then turns each asynchronous call into a
 * plain one by pumping the main-thread queue until no answer is in flight. A session belongs to an
 * authentication context, the default one unless a test passes its own, so two players can be
 * active side by side. The clock, debug and maintenance switches are state of the title and are
 * cleared by LocalTitle::Reset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "support/CaseNames.h"

namespace PlayFabTests {
namespace {

using namespace ::PlayFab;
using CloudScriptModels::ExecuteFunctionRequest;
using CloudScriptModels::ExecuteFunctionResult;

// Functions of these tests only: they show what a handler is given and what the title keeps.
void RegisterTestFunctions() {
    // The host outlives a reset of the title, so within one process each test registers the same
    // names again and Register has to accept them.
    Server::FunctionHost& host = ::Server::SqliteTitleStore::Host();
    // Answers only from the call and its store, never from the parameters, so a test can pass
    // another player's id and see that it changes nothing.
    host.Register("Test.WhoAmI", [](const Server::FunctionCall& call) {
        return Server::FunctionResult::Answer({{"caller", call.PlayerId}, {"now", call.Store.Now()},
                                               {"debug", call.Store.DebugFunctionsEnabled()}});
    });
    // Writes first and throws afterwards when asked to, so a failure finds something to undo. A
    // missing "key" or "value" throws as well, through at(), while a missing "fail" counts as
    // false.
    host.Register("Test.Put", [](const Server::FunctionCall& call) {
        call.Store.PutRecord(call.PlayerId, call.Parameter.at("key"), call.Parameter.at("value"));
        if (call.Parameter.value("fail", false)) throw std::runtime_error("after the write");
        return Server::FunctionResult::Answer(true);
    });
    host.Register("Test.Get", [](const Server::FunctionCall& call) {
        // A record that does not exist becomes JSON null, which the tests compare with a default
        // nlohmann::json().
        const auto value = call.Store.GetRecord(call.PlayerId, call.Parameter.at("key"));
        return Server::FunctionResult::Answer(value ? nlohmann::json(*value) : nlohmann::json());
    });
    // The one handler here registered to answer during maintenance; the maintenance test compares
    // it with Test.WhoAmI, which has no such option. Its answer is the string "TRUE", not a JSON
    // boolean.
    host.Register(
        "Test.Status", [](const Server::FunctionCall&) { return Server::FunctionResult::Answer("TRUE"); },
        Server::FunctionOptions{.AnswersDuringMaintenance = true});
}

class CloudScriptTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        RegisterTestFunctions();
    }

    // Logs the custom id in, in the given context (none: the default one); the player's id.
    std::string LogIn(const std::string& customId, std::shared_ptr<PlayFabAuthenticationContext> context = nullptr) {
        // The callbacks hold the address of this local, so it has to stay alive until Settle has
        // delivered the answer.
        Answer<ClientModels::LoginResult> login;
        ClientModels::LoginWithCustomIDRequest request;
        request.AuthenticationContext = std::move(context);
        request.CustomId = customId;
        request.CreateAccount = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        Settle();
        EXPECT_TRUE(login.result) << customId;
        // A refused login has already failed the EXPECT above; the empty id lets the test go on
        // without reading an empty optional.
        return login.result ? login.result->PlayFabId : std::string();
    }

    // Makes one call and returns its finished answer. The callbacks write into the local through
    // its address, so Settle has to run before the return.
    Answer<ExecuteFunctionResult> Execute(const std::string& function, const nlohmann::json& parameter = {},
                                          std::shared_ptr<PlayFabAuthenticationContext> context = nullptr) {
        Answer<ExecuteFunctionResult> answer;
        ExecuteFunctionRequest request;
        request.AuthenticationContext = std::move(context);
        request.FunctionName = function;
        // The default {} is a JSON null, and then the request carries no parameter at all.
        // Otherwise the text of the object is sent: {{"key", "chests"}} goes out as
        // {"key":"chests"}.
        if (!parameter.is_null()) request.FunctionParameter = parameter.dump();
        PlayFabCloudScriptAPI::ExecuteFunction(request, answer.OnSuccess(), answer.OnError());
        // Answered from the main-thread queue, never inside the call.
        EXPECT_FALSE(answer.result || answer.error);
        Settle();
        return answer;
    }

    // Expected codes come from both PlayFabErrorCode and Server::ErrorCodes, so they are compared
    // as integers. An answer without an error gives Success.
    template <typename T>
    static int Code(const Answer<T>& answer) {
        return static_cast<int>(answer.Code());
    }

    static nlohmann::json ResultOf(const Answer<ExecuteFunctionResult>& answer) {
        // A refused call returns null, just like a record that does not exist. Without the failure
        // added here, a test that expects null would pass on a refusal.
        if (!answer.result) {
            ADD_FAILURE() << "refused: " << (answer.error ? answer.error->ErrorMessage : "no answer");
            return {};
        }
        // FunctionResult is JSON text, so the string TRUE arrives with its quotes and parses back
        // to a string.
        return nlohmann::json::parse(answer.result->FunctionResult);
    }
};

// Alice uses the default context and Bob one of his own, both logged in at once. Each call passes
// the other player's id, so a caller taken from the parameters would swap the two results.
TEST_F(CloudScriptTest, EachSessionRunsAsItsOwnPlayerWhateverTheParametersSay) {
    const std::string alice = LogIn("alice");
    auto second = std::make_shared<PlayFabAuthenticationContext>();
    const std::string bob = LogIn("bob", second);
    ASSERT_NE(alice, bob);

    const auto asAlice = Execute("Test.WhoAmI", {{"PlayFabId", bob}});
    const auto asBob = Execute("Test.WhoAmI", {{"PlayFabId", alice}}, second);

    EXPECT_EQ(ResultOf(asAlice)["caller"], alice);
    EXPECT_EQ(ResultOf(asBob)["caller"], bob);
    ASSERT_TRUE(asBob.result);
    EXPECT_EQ(asBob.result->FunctionName, "Test.WhoAmI");
    // Counted by name, so the two logins are not among them.
    EXPECT_EQ(CallCount("ExecuteFunction"), 2);
}

TEST_F(CloudScriptTest, RecordsOfOnePlayerAreHisOwnAndSurviveARestart) {
    LogIn("alice");
    auto second = std::make_shared<PlayFabAuthenticationContext>();
    LogIn("bob", second);
    ASSERT_EQ(ResultOf(Execute("Test.Put", {{"key", "chests"}, {"value", "alice's"}})), true);

    // Bob asks for the very key Alice has just written; null shows that the key is looked up per
    // player.
    EXPECT_EQ(ResultOf(Execute("Test.Get", {{"key", "chests"}}, second)), nlohmann::json());
    LocalTitle::Restart();
    // The restart is followed by a new login with the same custom id, which must lead to the same
    // account for the record to be found. The handlers need no second registration.
    LogIn("alice");
    EXPECT_EQ(ResultOf(Execute("Test.Get", {{"key", "chests"}})), "alice's");
}

// The handler has already stored "half" when it throws, so the null read at the end shows that the
// write went with the failed call.
TEST_F(CloudScriptTest, ThrowingFunctionKeepsNothingOfTheTitle) {
    LogIn("alice");
    const auto failed = Execute("Test.Put", {{"key", "chests"}, {"value", "half"}, {"fail", true}});

    ASSERT_TRUE(failed.error);
    // An exact match: the exception's own text, "after the write", must not appear in the message
    // the client gets.
    EXPECT_EQ(failed.error->ErrorMessage, "The function 'Test.Put' failed.");
    EXPECT_EQ(failed.error->ApiEndpoint, "/CloudScript/ExecuteFunction");
    EXPECT_EQ(ResultOf(Execute("Test.Get", {{"key", "chests"}})), nlohmann::json());
}

// Covers a default context before any login, a separate context that never logged in, and
// credentials that were forgotten. The unknown function is called with a valid session, so its
// refusal can only be about the name.
TEST_F(CloudScriptTest, CallWithoutSessionOrOfAnUnknownFunctionIsRefused) {
    EXPECT_EQ(Code(Execute("Test.WhoAmI")), static_cast<int>(PlayFabErrorCode::NotAuthenticated));
    auto neverLoggedIn = std::make_shared<PlayFabAuthenticationContext>();
    LogIn("alice");
    EXPECT_EQ(Code(Execute("Test.WhoAmI", {}, neverLoggedIn)), static_cast<int>(PlayFabErrorCode::NotAuthenticated));
    EXPECT_EQ(Code(Execute("NoSuchFunction")), Server::ErrorCodes::CloudScriptFunctionNotFound);
    PlayFabClientAPI::ForgetAllCredentials();
    EXPECT_EQ(Code(Execute("Test.WhoAmI")), static_cast<int>(PlayFabErrorCode::NotAuthenticated));
}

TEST_F(CloudScriptTest, HandlersAndGetTimeReadTheTitlesClock) {
    const Halvoran::DateTime set(2026, 3, 4, 5, 6, 7, Halvoran::DateTimeKind::Utc);
    ::Server::TitleSwitches::SetClock(set);
    LogIn("alice");

    Answer<ClientModels::GetTimeResult> time;
    PlayFabClientAPI::GetTime({}, time.OnSuccess(), time.OnError());
    Settle();

    ASSERT_TRUE(time.result);
    // Equal ticks also require a set clock to stand still: one that ran on from the set time would
    // be ahead by now.
    EXPECT_EQ(time.result->Time.Ticks(), set.Ticks());
    EXPECT_EQ(ResultOf(Execute("Test.WhoAmI"))["now"], set.Ticks());
}

TEST_F(CloudScriptTest, DebugFunctionsAreOffUntilSwitchedOn) {
    LogIn("alice");
    EXPECT_EQ(ResultOf(Execute("Test.WhoAmI"))["debug"], false);
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // The same session sees the new value without another login, so the switch is read at the time
    // of the call.
    EXPECT_EQ(ResultOf(Execute("Test.WhoAmI"))["debug"], true);
}

// One maintenance mode and the single code that each refused call must answer while it is on.
struct MaintenanceCase {
    std::string name;
    ::Server::TitleSwitches::Maintenance mode;
    PlayFabErrorCode code;
};

class CloudScriptMaintenanceTest : public CloudScriptTest, public ::testing::WithParamInterface<MaintenanceCase> {};

TEST_P(CloudScriptMaintenanceTest, EveryCallButTheStatusFunctionIsRefused) {
    // Has to come before the switch, because a login is refused during maintenance too.
    LogIn("alice");
    ::Server::TitleSwitches::SetMaintenance(GetParam().mode);
    const int code = static_cast<int>(GetParam().code);

    EXPECT_EQ(Code(Execute("Test.WhoAmI")), code);
    // GetTime and the login below are both started before the one Settle that delivers their
    // answers, so both Answer objects must outlive it.
    Answer<ClientModels::GetTimeResult> time;
    PlayFabClientAPI::GetTime({}, time.OnSuccess(), time.OnError());
    Answer<ClientModels::LoginResult> login;
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = "bob";
    request.CreateAccount = true;
    PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
    Settle();
    EXPECT_EQ(Code(time), code);
    EXPECT_EQ(Code(login), code);
    EXPECT_EQ(ResultOf(Execute("Test.Status")), "TRUE");

    ::Server::TitleSwitches::SetMaintenance(::Server::TitleSwitches::Maintenance::Off);
    // The session from before the maintenance still works once it is over; no new login is made.
    EXPECT_TRUE(Execute("Test.WhoAmI").result);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CloudScriptMaintenanceTest,
    ::testing::Values(MaintenanceCase{"ApiRequestsDisabled", ::Server::TitleSwitches::Maintenance::ApiRequestsDisabled,
                                      PlayFabErrorCode::APIRequestsDisabledForTitle},
                      MaintenanceCase{"NotAuthorizedByTitle", ::Server::TitleSwitches::Maintenance::NotAuthorizedByTitle,
                                      PlayFabErrorCode::NotAuthorizedByTitle}),
    TestSupport::NameField());

// Every test starts from a title with its switches off.
TEST_F(CloudScriptTest, ResetOfTheTitleForgetsTheSwitches) {
    ::Server::TitleSwitches::SetMaintenance(::Server::TitleSwitches::Maintenance::ApiRequestsDisabled);
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    ::Server::TitleSwitches::SetClock(Halvoran::DateTime(2020, 1, 1, 0, 0, 0, Halvoran::DateTimeKind::Utc));

    // Called in the middle of the test, where the fixture's own reset before the next test could
    // not show its effect.
    LocalTitle::Reset();

    EXPECT_EQ(::Server::TitleSwitches::GetMaintenance(), ::Server::TitleSwitches::Maintenance::Off);
    EXPECT_FALSE(::Server::TitleSwitches::DebugFunctionsEnabled());
    // The set clock stood in 2020, so a later year means that real time is read again.
    EXPECT_GT(::Server::TitleSwitches::Now().Year(), 2020);
    LogIn("alice");
    EXPECT_TRUE(Execute("Test.WhoAmI").result);
}

}  // namespace
}  // namespace PlayFabTests
