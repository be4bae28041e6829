#include "backend/login/PlayFabLoginService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/playfab/LocalTitleFixture.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace BackendTests {
namespace {

using Halvoran::PlayFab::PlayFabLoginResultOf;
using Halvoran::PlayFab::PlayFabLoginService;
using LoginResultPtr = PlayFabLoginService::LoginResultPtr;

class PlayFabLoginServiceTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        service = std::make_shared<PlayFabLoginService>();
        service->Initialize();
        // What a handler sees of the service when it is told.
        auto record = [this](const char* event) {
            return [this, event](const LoginResultPtr& result) {
                seen.push_back(std::string(event) + (service->IsLoggedIn() ? " logged-in" : " logged-out") +
                               (service->LastLoginResult() == result ? " last" : " other"));
            };
        };
        service->LoginSucceeded().Add(record("succeeded"));
        service->LoginFailed().Add(record("failed"));
    }

    std::shared_ptr<PlayFabLoginService> service;
    std::vector<std::string> seen;
};

TEST_F(PlayFabLoginServiceTest, ALoginSetsTheStateBeforeTellingAnyoneAndCarriesTheUserData) {
    LoginResultPtr answered;
    service->LogInWithCustomId("player", [&answered](const LoginResultPtr& result) { answered = result; });
    EXPECT_EQ(service->LoginsInProgress(), 1);
    Settle();

    EXPECT_EQ(seen, (std::vector<std::string>{"succeeded logged-in last"}));
    ASSERT_TRUE(answered && answered->IsSuccessful());
    const auto playFab = PlayFabLoginResultOf(answered.get());
    ASSERT_TRUE(playFab);
    ASSERT_TRUE(playFab->InfoResultPayload && playFab->InfoResultPayload->UserData) << "the providers read it";
    EXPECT_EQ(service->EntityKey(), playFab->EntityToken->Entity);
    EXPECT_EQ(service->LoginsInProgress(), 0);
}

TEST_F(PlayFabLoginServiceTest, AFailedLoginLogsTheReportAndLeavesThePlayerLoggedOut) {
    service->LogInWithAndroidDeviceId("device");
    Settle();
    ASSERT_TRUE(service->IsLoggedIn());

    ::PlayFab::LocalTitle::FailNext("LoginWithAndroidDeviceID",
                                    Error(::PlayFab::PlayFabErrorCode::ConnectionError, "offline"));
    service->LogInWithAndroidDeviceId("device");
    Settle();
    EXPECT_FALSE(service->IsLoggedIn());
    EXPECT_EQ(seen.back(), "failed logged-out last");
    EXPECT_EQ(service->LastLoginResult()->ErrorMessage(), "offline");
    EXPECT_FALSE(service->LastLoginResult()->GameBackendLoginResult().has_value());
    EXPECT_EQ(service->EntityKey(), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "PlayFab login failed: '/Client/LoginWithAndroidDeviceID: offline'"), 1);
}

TEST_F(PlayFabLoginServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    bool called = false;
    service->LogInWithCustomId("player", [&called](const LoginResultPtr&) { called = true; });
    service.reset();
    Settle();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace BackendTests

namespace BackendTests {
namespace {

struct MergeAnswerCase {
    std::string name;
    std::string answer;
    bool merged;
    std::string logged;  // the error line, empty when none
};

const std::vector<MergeAnswerCase> mergeAnswerCases = {
    {"BooleanTrue", R"({"success":true})", true, ""},
    {"TextTrueInAnyCase", R"({"success":"TRUE","tkErrorCode":0})", true, ""},
    {"NonZeroNumber", R"({"success":1})", true, ""},
    {"FalseWithErrorCode", R"({"success":false,"tkErrorCode":"E_LINKED"})",
     false, "Error on player device get Merge result E_LINKED"},
    {"NumericErrorCode", R"({"success":0,"tkErrorCode":42})", false, "Error on player device get Merge result 42"},
    {"NoSuccessMember", R"({"tkErrorCode":"E_GONE"})", false, "Error on player device get Merge result E_GONE"},
    {"NestedAnswerIsNoSuccess", R"({"success":{"value":true}})", false, "Error on player device get Merge result "},
    {"ListInsteadOfObject", R"([true])", false, "Error on player device get Merge result "},
};

class MergeAnswerTest : public ::testing::TestWithParam<MergeAnswerCase> {
protected:
    static void SetUpTestSuite() { Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry()); }
    TestSupport::LogCapture log;
};

}  // namespace

TEST_P(MergeAnswerTest, MergeSucceedsOnlyWhenSuccessConvertsToTrue) {
    const MergeAnswerCase& c = GetParam();
    auto answer = PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize(c.answer);
    EXPECT_EQ(PlayFabLoginService::ProcessAzureFailCheck(answer.get()), c.merged);
    const auto errors = log.Messages(Engine::LogType::Error);
    if (c.logged.empty()) {
        EXPECT_TRUE(errors.empty());
    } else {
        EXPECT_EQ(errors, std::vector<std::string>{c.logged});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeAnswerTest, ::testing::ValuesIn(mergeAnswerCases),
                         TestSupport::NameField());

TEST(MergeAnswerReadTest, MalformedAnswerIsNoMerge) {
    Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry());
    TestSupport::LogCapture log;
    auto answer = PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize("{\"success\":");
    EXPECT_EQ(answer, nullptr);
    EXPECT_FALSE(PlayFabLoginService::ProcessAzureFailCheck(answer.get()));
}

}  // namespace BackendTests
