/*
 * Covers the two maintenance checks and the unlinking of a device. The Azure check calls a cloud
 * function and reads its text answer, while the PlayFab check judges by the error of a time
 * request. Both report through MaintenanceStatusReceived and through a callback, and the fixture
 * records the two separately, because some failures reach the callback but raise no event.
 */
#include <gtest/gtest.h>

#include "backend/service/BackendServiceTestSupport.h"

namespace BackendServiceTests {
namespace {

using ::PlayFab::PlayFabErrorCode;

class BackendMaintenanceTest : public BackendServiceTest {
protected:
    void SetUp() override {
        BackendServiceTest::SetUp();
        Start();
        // Subscribed after Start, which provides the service, and before any check runs, so events
        // holds the full sequence of a test.
        subscription = service->MaintenanceStatusReceived().Subscribe([this](bool on) { events.push_back(on); });
    }
    PlayFabBackendService::MaintenanceCallback Record() {
        // The result is either a bool, on success, or the error text. Both are stored as text so
        // that one list can show them in order, and any other type would add to calls but not to
        // results.
        return [this](bool success, const std::any& result) {
            calls.push_back(success);
            if (const auto* flag = std::any_cast<bool>(&result)) results.push_back(*flag ? "true" : "false");
            if (const auto* text = std::any_cast<std::string>(&result)) results.push_back(*text);
        };
    }
    std::vector<bool> events;
    std::vector<bool> calls;
    std::vector<std::string> results;
    // Declared last, so it is destroyed first and no event can reach the lists above once they are
    // gone.
    Halvoran::ScopedSubscription subscription;
};

struct AzureCase {
    std::string name;
    std::string payload;
    bool maintenance;
};

class AzureMaintenanceTest : public BackendMaintenanceTest, public ::testing::WithParamInterface<AzureCase> {};

TEST_P(AzureMaintenanceTest, OnlyTheTextTrueInAnyCaseMeansMaintenance) {
    service->CheckMaintenanceStatusAzure(Record());
    ASSERT_EQ(cloud.Count("CheckMaintenanceStatus"), 1u);
    // Never compressed, whatever the device allows.
    EXPECT_EQ(cloud.calls.back().parameter, "{\"serverVersion\":0,\"respComp\":false}");
    cloud.Answer(Envelope(GetParam().payload));
    // The success flag says only that an answer came. It is true for "FALSE" as well, and the
    // status itself is in the result and the event.
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(results, std::vector<std::string>{GetParam().maintenance ? "true" : "false"});
    EXPECT_EQ(events, std::vector<bool>{GetParam().maintenance});
}

// Case is ignored but nothing is trimmed: "tRuE" counts, "TRUE " with a trailing blank does not.
// An empty text is a valid answer that means no maintenance.
INSTANTIATE_TEST_SUITE_P(Answers, AzureMaintenanceTest,
                         ::testing::Values(AzureCase{"Upper", "TRUE", true}, AzureCase{"Lower", "true", true},
                                           AzureCase{"Mixed", "tRuE", true}, AzureCase{"TrailingBlank", "TRUE ", false},
                                           AzureCase{"False", "FALSE", false}, AzureCase{"Empty", "", false}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(BackendMaintenanceTest, AzureFailuresCallBackWithoutAnEvent) {
    service->CheckMaintenanceStatusAzure(Record());
    cloud.Answer(FailedEnvelope("nope"));
    service->CheckMaintenanceStatusAzure(Record());
    cloud.Fail(PlayFabErrorOf(PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(calls, (std::vector<bool>{false, false}));
    EXPECT_EQ(results, (std::vector<std::string>{"nope", "down"}));
    // A failed check says nothing about the status, so listeners keep what they last heard.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count("CheckMaintenanceStatusAzure errorCallback ServiceUnavailable"), 1);
}

TEST_F(BackendMaintenanceTest, ThePlayFabCheckReportsTheTwoCodesAndAnswersEveryOtherError) {
    // No error is set yet, so the time request succeeds, which is reported as no maintenance.
    service->CheckMaintenanceStatusPlayFab(Record());
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(events, std::vector<bool>{false});

    for (const auto code : {PlayFabErrorCode::APIRequestsDisabledForTitle, PlayFabErrorCode::NotAuthorizedByTitle}) {
        getTimeError = PlayFabErrorOf(code, "maintenance");
        service->CheckMaintenanceStatusPlayFab(Record());
    }
    EXPECT_EQ(events, (std::vector<bool>{false, true, true}));

    // Another error means nothing about maintenance, but whoever waits hears of it.
    getTimeError = PlayFabErrorOf(PlayFabErrorCode::ServiceUnavailable, "down");
    service->CheckMaintenanceStatusPlayFab(Record());
    // Four checks gave four callbacks but only three events: the last error is answered with its
    // text and raises none.
    EXPECT_EQ(calls, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(results.back(), "down");
    EXPECT_EQ(events.size(), 3u);
    // Counted under the plain log type, so this failure must not be written as an error.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "CheckMaintenanceStatusPlayFab errorCallback ServiceUnavailable"), 1);
}

TEST_F(BackendMaintenanceTest, UnlinkDeviceAnswersThroughItsCallback) {
    std::vector<bool> answers;
    PlayFabBackendService::Environment environment = MakeEnvironment();
    bool fail = false;
    environment.unlinkAndroidDeviceId = [&fail](std::function<void()> ok, PlayFabBackendService::PlayFabErrorCallback error) {
        if (fail) {
            error(PlayFabErrorOf(PlayFabErrorCode::AccountNotLinked));
        } else {
            ok();
        }
    };
    // Built from the environment and never initialized: unlinking needs neither a login nor the
    // frame loop.
    PlayFabBackendService own(environment);
    own.UnlinkDevice([&](bool success) { answers.push_back(success); });
    fail = true;
    own.UnlinkDevice([&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace BackendServiceTests
