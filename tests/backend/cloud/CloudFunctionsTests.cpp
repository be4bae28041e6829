#include "backend/cloud/CloudFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudTestSupport.h"
#include "framework/serialization/json/Json.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleSwitches.h"
#include "backend/records/RewardData.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace CloudTests {
namespace {

using Halvoran::PropertyTree;
using Halvoran::GameBackend::CloudFunctionErrorLog;
using Halvoran::GameBackend::CloudFunctionOptions;
using Halvoran::GameBackend::CloudFunctionParameters;
using Halvoran::GameBackend::CloudFunctions;
using Halvoran::Serialization::Json::Json;

// What a call's callback and payload handler were told.
struct Outcome {
    // Empty until the callback runs, which tells no answer apart from a failure.
    std::optional<bool> success;
    std::string text;
    std::optional<std::string> payload;
    // Counted by both handlers together, so a value of 1 means that exactly one of them ran, and
    // ran once.
    int answers = 0;

    // The handlers hold a pointer to this object, so it must stay alive and in place until the
    // call has settled.
    Halvoran::GameBackend::FailCallback Callback() {
        return [this](bool s, const std::string& t) {
            success = s;
            text = t;
            ++answers;
        };
    }
    std::function<void(const std::string&)> OnPayload() {
        return [this](const std::string& p) {
            payload = p;
            ++answers;
        };
    }
};

// Keeps the tree's own order, so comparing with a literal list checks the order of the keys as
// well as their presence.
std::vector<std::string> KeysOf(const std::shared_ptr<PropertyTree>& tree) {
    std::vector<std::string> keys;
    for (const auto& [key, child] : tree->PropertyTrees()) keys.push_back(key);
    return keys;
}

// Cloud functions sent through the PlayFab stand-in to the embedded title, as a logged-in player.
class CloudFunctionsTest : public PlayFabTests::LocalTitleTest {
protected:
    // The base fixture brings up the title before anything is sent to it. The login is only queued
    // by the call, so the answer object has to live until Settle has delivered it. The log is
    // cleared last, because tests below assert that it is empty.
    void SetUp() override {
        LocalTitleTest::SetUp();
        cloud = std::make_unique<CloudTest>();
        ::PlayFab::ClientModels::LoginWithCustomIDRequest login;
        login.CustomId = "cloud-player";
        login.CreateAccount = true;
        PlayFabTests::Answer<::PlayFab::ClientModels::LoginResult> answer;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(login, answer.OnSuccess(), answer.OnError());
        Settle();
        ASSERT_TRUE(answer.result);
        log.Clear();
    }
    // The switches are global state, so a maintenance mode set by one test would otherwise reach
    // the next. The rest is torn down in the reverse order of SetUp.
    void TearDown() override {
        ::Server::TitleSwitches::Reset();
        cloud.reset();
        LocalTitleTest::TearDown();
    }

    // Settles before it returns, so the outcome is complete and the handlers, which point at the
    // local object, have had their answer.
    Outcome CallForText(const std::string& function, const CloudFunctionParameters& keys = {},
                        CloudFunctionOptions options = {}) {
        Outcome outcome;
        CloudFunctions::CallForText(function, keys, outcome.Callback(), outcome.OnPayload(), std::move(options));
        Settle();
        return outcome;
    }

    std::unique_ptr<CloudTest> cloud;
};

// The parameters are compared as text, so key order and escaping are part of the check. The common
// keys come first, then the caller's keys in the order they were added, with the quote inside a
// flag escaped and a null written out.
TEST_F(CloudFunctionsTest, TheParameterObjectStartsWithTheCommonKeysInOrder) {
    CloudFunctionParameters keys;
    keys.Add("flags", std::vector<std::string>{"UserData", "Seasons\"Data"}).Add("level", 3).Add("premium", false);
    keys.Add("amount", std::int64_t{-5}).Add("itemId", "ball_1").AddNull("setId");

    EXPECT_EQ(CloudFunctions::BuildFunctionParameter(keys),
              R"({"serverVersion":0,"respComp":true,"flags":["UserData","Seasons\"Data"],"level":3,)"
              R"("premium":false,"amount":-5,"itemId":"ball_1","setId":null})");
    // Asking for an uncompressed answer changes only respComp. With ownKeysOnly the common keys
    // disappear altogether, leaving just what the caller added.
    EXPECT_EQ(CloudFunctions::BuildFunctionParameter({}, {.uncompressed = true}),
              R"({"serverVersion":0,"respComp":false})");
    EXPECT_EQ(CloudFunctions::BuildFunctionParameter(CloudFunctionParameters().Add("AccountFrom", "A"),
                                                     {.ownKeysOnly = true}),
              R"({"AccountFrom":"A"})");
    // The first argument says whether the device can inflate, the second whether compression is
    // wanted. The first one decides: wanted but impossible still gives false.
    CloudTest::SetCompression(false, true);
    EXPECT_EQ(CloudFunctions::BuildFunctionParameter({}), R"({"serverVersion":0,"respComp":false})")
        << "a device that cannot inflate never asks for compression";
}

// The payload handler must see the same tree either way, so unpacking has to happen before it is
// called. The section sizes are compared with the server's own key lists, so a key added there
// must also appear in the answer.
TEST_F(CloudFunctionsTest, TheStartUpStateArrivesWholeCompressedOrNot) {
    for (const bool compressed : {true, false}) {
        CloudTest::SetCompression(true, compressed);
        const auto outcome = CallForText(std::string(Server::ServerState::ApplicationStartClient));

        ASSERT_TRUE(outcome.payload) << outcome.text;
        EXPECT_EQ(outcome.answers, 1);
        const auto tree = Json::GetPropertyTreeFromJson(*outcome.payload);
        EXPECT_EQ(KeysOf(tree), (std::vector<std::string>{"applicationData", "titlePublisherData", "userData"}));
        EXPECT_EQ(KeysOf(tree->GetPropertyTree("userData")).size(), Server::ServerState::UserDataKeys.size());
        EXPECT_EQ(KeysOf(tree->GetPropertyTree("applicationData")).size(),
                  Server::ServerState::ApplicationDataKeys.size());
    }
    EXPECT_TRUE(log.Messages().empty());
}

// An empty list of flags is a valid request and gives an empty object. A missing list is refused,
// and that reaches the callback as a failure with the title's text.
TEST_F(CloudFunctionsTest, ARefreshAnswersOnlyWhatItsFlagsName) {
    const std::string refresh(Server::ServerState::ApplicationIntervalDataRefresh);

    auto outcome = CallForText(refresh, CloudFunctionParameters().Add("flags", std::vector<std::string>{"UserData"}));
    ASSERT_TRUE(outcome.payload) << outcome.text;
    EXPECT_EQ(KeysOf(Json::GetPropertyTreeFromJson(*outcome.payload)), (std::vector<std::string>{"userData"}));

    outcome = CallForText(refresh, CloudFunctionParameters().Add("flags", std::vector<std::string>{}));
    ASSERT_TRUE(outcome.payload);
    EXPECT_EQ(*outcome.payload, "{}");

    outcome = CallForText(refresh);
    EXPECT_EQ(outcome.success, false) << "no flags at all";
    EXPECT_EQ(outcome.text, "Invalid parameters");
    EXPECT_FALSE(outcome.payload);
    EXPECT_TRUE(log.Messages().empty()) << "a refusal is not logged";
}

// The status query must still work while other requests are turned away, or the client could not
// learn the reason. It asks for an uncompressed answer and gets the bare text TRUE.
TEST_F(CloudFunctionsTest, MaintenanceIsReportedPlainAndOtherCallsFailWithTheErrorLine) {
    ::Server::TitleSwitches::SetMaintenance(::Server::TitleSwitches::Maintenance::ApiRequestsDisabled);

    const auto status = CallForText(std::string(Server::ServerState::CheckMaintenanceStatus), {},
                                    {.uncompressed = true});
    EXPECT_EQ(status.payload, "TRUE");

    const auto start = CallForText(std::string(Server::ServerState::ApplicationStartClient));
    EXPECT_EQ(start.answers, 1);
    EXPECT_EQ(start.success, false);
    EXPECT_FALSE(start.payload);
    const auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The line is built from the operation, the error's name, the HTTP code and status, and last
    // the same text that the callback was given.
    EXPECT_EQ(errors[0], "ApplicationStartClient errorCallback APIRequestsDisabledForTitle 400 BadRequest " + start.text);
}

// FailNext makes the next request fail. Without an operation name the log uses the function's own
// name, as the maintenance test shows; here the given name replaces it. The errorLog option moves
// the line from the error level to the plain log level and does not silence it.
TEST_F(CloudFunctionsTest, TheErrorLineTakesTheOperationsNameAndItsLog) {
    ::PlayFab::LocalTitle::FailNext("ExecuteFunction", Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    auto outcome = CallForText("ChestsOpenAdChest", {}, {.operationName = "CollectAdChest"});
    EXPECT_EQ(outcome.text, "down");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "CollectAdChest errorCallback ServiceUnavailable"), 1);

    log.Clear();
    ::PlayFab::LocalTitle::FailNext("ExecuteFunction", Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    outcome = CallForText("CheckMaintenanceStatus", {},
                          {.operationName = "CheckMaintenanceStatusPlayFab", .errorLog = CloudFunctionErrorLog::EngineInfo});
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "CheckMaintenanceStatusPlayFab errorCallback ServiceUnavailable"), 1);
}

TEST_F(CloudFunctionsTest, ARecordPayloadArrivesReadAndARefusalNeverReachesThePayloadHandler) {
    // A function of the test's own that grants what it is asked for, through the server's envelope.
    auto& host = ::Server::SqliteTitleStore::Host();
    const auto registration = host.RegisterScoped("TestGrant", [](const Server::FunctionCall& call) {
        const auto common = Server::ReadCommonParameters(call.Parameter);
        // Reading the common parameters yields either them or a ready refusal, so the refusal must
        // be returned before std::get is used on the other alternative.
        if (const auto* refusal = std::get_if<Server::FunctionResult>(&common)) return *refusal;
        // The second call below leaves the name out to end up here.
        if (!call.Parameter.contains("name")) return Server::ResponseData::Refusal("Invalid parameters");
        const nlohmann::json reward = {{"rewardType", "Currency"}, {"name", call.Parameter["name"]}, {"count", 7},
                                       {"source", "store"}};
        // RespComp is passed on so that the answer is packed the way the client asked for.
        return Server::ResponseData::Answer(reward, std::get<Server::CommonParameters>(common).RespComp);
    });

    Outcome outcome;
    std::shared_ptr<Halvoran::GameBackend::RewardData> granted;
    int payloads = 0;
    // Shared by both calls, so the counter shows that the refused one added nothing to the first.
    const auto onPayload = [&](std::shared_ptr<Halvoran::GameBackend::RewardData> reward) {
        granted = std::move(reward);
        ++payloads;
    };
    // The typed call turns the payload into a RewardData before the handler sees it. On success
    // only the payload handler runs; the plain callback is left for the module to call.
    CloudFunctions::Call<Halvoran::GameBackend::RewardData>("TestGrant", CloudFunctionParameters().Add("name", "HC"),
                                                            outcome.Callback(), onPayload);
    Settle();
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->name, "HC");
    EXPECT_EQ(granted->count, 7);
    EXPECT_EQ(granted->source, "store");
    EXPECT_EQ(outcome.answers, 0) << "success is told by the module once it applied the payload";

    CloudFunctions::Call<Halvoran::GameBackend::RewardData>("TestGrant", {}, outcome.Callback(), onPayload);
    Settle();
    EXPECT_EQ(payloads, 1);
    EXPECT_EQ(outcome.success, false);
    EXPECT_EQ(outcome.text, "Invalid parameters");
    EXPECT_TRUE(log.Messages().empty());
}

// With the login forgotten the call must still answer, exactly once and with a text, so a caller
// waiting on the callback is not left hanging.
TEST_F(CloudFunctionsTest, ACallWithoutASessionFailsThroughItsCallback) {
    ::PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    const auto outcome = CallForText(std::string(Server::ServerState::ApplicationStartClient));
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.success, false);
    EXPECT_FALSE(outcome.text.empty());
}

}  // namespace
}  // namespace CloudTests
