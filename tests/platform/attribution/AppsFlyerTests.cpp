/*
 * Scripts how the attribution service answers, then checks what reaches the conversion listener
 * and which calls were recorded. Nothing is delivered inside Start or PushConversion: an answer
 * arrives when Frames advances the player loop and runs the main thread queue. The service, the
 * loop and the queue are static state shared by the tests, so the fixture resets the service and
 * loop and drains the queue before and after each one.
 */
#include "platform/attribution/AppsFlyer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/PlayerLoop.h"
#include "support/CaseNames.h"

namespace AppsFlyerStandInTests {

using Attribution::AppsFlyer;
using Attribution::ConversionAnswer;

// Each callback adds its own prefix, so one list shows both which callback came and in what order.
class Receiver : public Attribution::IConversionDataListener {
public:
    void OnConversionDataSuccess(const std::string& data) override { reports.push_back("success " + data); }
    void OnConversionDataFail(const std::string& error) override { reports.push_back("fail " + error); }
    void OnAppOpenAttribution(const std::string& data) override { reports.push_back("open " + data); }
    void OnAppOpenAttributionFailure(const std::string& error) override { reports.push_back("open-fail " + error); }

    std::vector<std::string> reports;
};

class AppsFlyerStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // Frames need a started loop, and the check avoids starting it twice.
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        AppsFlyer::Reset();
        // Drained after the reset, so that work left in the queue runs now, when its answers are
        // already dropped, and not during the test.
        Engine::MainThreadQueue::RunPending();
    }
    void TearDown() override {
        AppsFlyer::Reset();
        Engine::MainThreadQueue::RunPending();
        Engine::PlayerLoop::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::PlayerLoop::RunFrame();
            // Run after each frame, so that work the frame has queued is done before the next one
            // begins.
            Engine::MainThreadQueue::RunPending();
        }
    }

    void StartWith(const ConversionAnswer& answer) {
        // The answer has to be scripted before Start, and Initialize has to come before it too,
        // since Start is refused otherwise.
        AppsFlyer::SetConversionAnswer(answer);
        AppsFlyer::Initialize("dev-key", "com.halvoran.bowling", receiver);
        AppsFlyer::Start();
    }

    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

struct AnswerCase {
    std::string name;
    ConversionAnswer answer;
    std::vector<std::string> reports;
};

class AppsFlyerAnswerTest : public AppsFlyerStandInTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AppsFlyerAnswerTest, StartIsAnsweredAfterTheCallAsScripted) {
    StartWith(GetParam().answer);
    EXPECT_TRUE(receiver->reports.empty());
    // The silent case runs these frames as well, so its empty list means that no answer came, not
    // that it was still on its way.
    Frames(2);
    EXPECT_EQ(receiver->reports, GetParam().reports);
}

// An empty media source leaves both the source and the campaign out of the JSON. Raw text is
// handed over without being parsed, so even broken JSON arrives as a success.
INSTANTIATE_TEST_SUITE_P(
    Answers, AppsFlyerAnswerTest,
    ::testing::Values(
        AnswerCase{"Organic", ConversionAnswer::Organic(),
                   {R"(success {"af_status":"Organic","is_first_launch":true})"}},
        AnswerCase{"NonOrganicWithSource", ConversionAnswer::NonOrganic("bytedance_int", "spring"),
                   {R"(success {"af_status":"Non-organic","media_source":"bytedance_int","campaign":"spring","is_first_launch":true})"}},
        AnswerCase{"NonOrganicWithoutSource", ConversionAnswer::NonOrganic(""),
                   {R"(success {"af_status":"Non-organic","is_first_launch":true})"}},
        AnswerCase{"Failure", ConversionAnswer::Failure("Status code failure 403"), {"fail Status code failure 403"}},
        AnswerCase{"Silent", ConversionAnswer::Silent(), {}},
        AnswerCase{"RawText", ConversionAnswer::Text("{broken"), {"success {broken"}}),
    TestSupport::NameField());

TEST_F(AppsFlyerStandInTest, ADelayedAnswerWaitsForItsRealTime) {
    Engine::PlayerLoop::SetFrameTime(0.5);
    StartWith(ConversionAnswer::Organic(2.0));
    // Three frames of 0.5 s make at most 1.5 s, short of the 2 s delay. Two more bring it to 2.5
    // s, and the answer moves from pending to delivered.
    Frames(3);
    EXPECT_TRUE(receiver->reports.empty());
    EXPECT_EQ(AppsFlyer::PendingAnswerCount(), 1u);
    Frames(2);
    EXPECT_EQ(receiver->reports.size(), 1u);
    EXPECT_EQ(AppsFlyer::PendingAnswerCount(), 0u);
}

TEST_F(AppsFlyerStandInTest, APushedReportComesAfterTheFirstAnswer) {
    // The silent start gives no report of its own, so the single one seen later must be the pushed
    // one.
    StartWith(ConversionAnswer::Silent());
    AppsFlyer::PushConversion(ConversionAnswer::NonOrganic("googleadwords_int"));
    EXPECT_TRUE(receiver->reports.empty());
    Frames(1);
    ASSERT_EQ(receiver->reports.size(), 1u);
    EXPECT_NE(receiver->reports[0].find("googleadwords_int"), std::string::npos);
}

TEST_F(AppsFlyerStandInTest, StartBeforeInitializeIsRefusedAndUnanswered) {
    AppsFlyer::Start();
    Frames(1);
    EXPECT_FALSE(AppsFlyer::IsStarted());
    // A refused call is still recorded, along with the reason.
    ASSERT_EQ(AppsFlyer::Records().size(), 1u);
    EXPECT_EQ(AppsFlyer::RecordText(AppsFlyer::Records()[0]), "start refused=not initialized");
}

TEST_F(AppsFlyerStandInTest, ResetDropsAnswersStillQueued) {
    StartWith(ConversionAnswer::Organic());
    // Comes between Start and the first frame, while the answer is still waiting. The receiver
    // stays alive, so its empty list shows that the answer was dropped and not merely left without
    // a listener.
    AppsFlyer::Reset();
    Frames(1);
    EXPECT_TRUE(receiver->reports.empty());
    EXPECT_TRUE(AppsFlyer::Records().empty());
}

TEST_F(AppsFlyerStandInTest, CallsAreRecordedInOrderWithTheirArguments) {
    AppsFlyer::Initialize("dev-key", "app-id", receiver);
    AppsFlyer::SetCustomerUserId("instance-1");
    AppsFlyer::Start();
    AppsFlyer::SetAdditionalData({{"qlsdk", "1.47.1 IS"}});
    AppsFlyer::LogEvent("ad_revenue_over_0_3");
    // Logged on purpose before AdRevenue::Start. The call is recorded but marked as dropped, and
    // starting afterwards does not change that record.
    Attribution::AdRevenue::LogRevenue({"unity", "IronSource", "USD", 0.25, {{"ad_format", "REWARDED"}}});
    Attribution::AdRevenue::Start();
    // The connector was never built here, so observing is refused, and the reason goes into the
    // record.
    Attribution::PurchaseConnector::StartObservingTransactions();
    std::vector<std::string> lines;
    for (const auto& record : AppsFlyer::Records()) lines.push_back(AppsFlyer::RecordText(record));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "initialize app-id devKey=dev-key",
                         "setCustomerUserId instance-1",
                         "start",
                         "setAdditionalData qlsdk=1.47.1 IS",
                         "logEvent ad_revenue_over_0_3",
                         "adRevenue.log unity ad_format=REWARDED mediationNetwork=IronSource revenue=0.25 currency=USD "
                         "dropped=not started",
                         "adRevenue.start",
                         "purchaseConnector.startObservingTransactions refused=not built",
                     }));
    EXPECT_EQ(AppsFlyer::CustomerUserId(), "instance-1");
}

TEST_F(AppsFlyerStandInTest, ParsedDataGivesEveryValueItsTextAndLeavesNullsOut) {
    // Six keys go in and five come out, as the null one is left out. Numbers keep their short
    // form, 1.5 and 3, and the nested object becomes JSON text.
    const auto data = AppsFlyer::ParseCallbackData(
        R"({"af_status":"Non-organic","is_first_launch":true,"cost":1.5,"clicks":3,"adset":null,"extra":{"a":[1]}})");
    EXPECT_EQ(data, (std::map<std::string, std::string>{{"af_status", "Non-organic"},
                                                        {"is_first_launch", "true"},
                                                        {"cost", "1.5"},
                                                        {"clicks", "3"},
                                                        {"extra", R"({"a":[1]})"}}));
    EXPECT_THROW(AppsFlyer::ParseCallbackData("{broken"), std::invalid_argument);
    // This is valid JSON, but an array at the top has no keys to map, so it is refused like broken
    // text.
    EXPECT_THROW(AppsFlyer::ParseCallbackData("[1,2]"), std::invalid_argument);
}

}  // namespace AppsFlyerStandInTests
