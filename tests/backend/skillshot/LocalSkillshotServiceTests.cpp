/*
 * Checks the local skillshot service, which answers without a server but one frame late. The
 * fixture drives the frames itself: a test makes its calls, runs one frame with PlayerLoop, and
 * then reads the answers that the callbacks have collected. The service shares the frame host with
 * the fixture, so the host must be running before the service starts and must outlast it.
 */
#include "backend/skillshot/LocalSkillshotService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace LocalSkillshotTests {
namespace {

using Halvoran::GameBackend::LocalSkillshotService;

// One callback flattened into plain values; a missing response leaves the mode empty. The
// defaulted comparison lets whole lists of answers be compared at once.
struct Answer {
    bool success = false;
    std::string mode;
    std::string failure;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The skillshot module's stand-in on a frame host: its answers come on the next frame.
class LocalSkillshotServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player loop is reached through static calls and so is shared by the tests in this
        // process. It is reset before and after each one, so no pending frame work carries over.
        Engine::PlayerLoop::Reset();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        frameHost->Initialize();
        service = std::make_unique<LocalSkillshotService>(LocalSkillshotService::Environment{frameHost});
        service->Initialize();
    }
    void TearDown() override {
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
    }

    LocalSkillshotService::StartCallback Started() {
        return [this](bool success, const Halvoran::GameBackend::SkillshotStartResponse* answer, const std::string& failure) {
            answers.push_back({success, answer ? answer->modeName : "", failure});
        };
    }
    LocalSkillshotService::ReportCallback Reported() {
        return [this](bool success, const Halvoran::GameBackend::SkillshotReportScoreResponse* answer,
                      const std::string& failure) {
            answers.push_back({success, answer ? answer->modeName : "", failure});
            // Filled just when there is a response, so a refused report adds to answers but not
            // here.
            if (answer) rewarded.push_back(answer->reward != nullptr);
        };
    }

    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    std::unique_ptr<LocalSkillshotService> service;
    std::vector<Answer> answers;
    std::vector<bool> rewarded;
};

TEST_F(LocalSkillshotServiceTest, OffersTheFreeModeOnTheFirstArenaWithThePlayersOwnEquipment) {
    const auto* free = service->GetMode("Skillshot_1", false);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->arenaId, "Arena1");
    EXPECT_EQ(free->forcedItems, "{}");
    EXPECT_EQ(service->GetMode("Skillshot_1", true), nullptr) << "no premium variant";
    EXPECT_EQ(service->SkillshotConfig().normalPinPoints, 10);
    EXPECT_EQ(service->SkillshotConfig().premiumPinPoints, 20);
    EXPECT_FALSE(service->SkillshotInfoSeen());
}

TEST_F(LocalSkillshotServiceTest, AStartedRunIsRememberedAndItsPointsAreTakenOnce) {
    service->SkillshotTryStart("Skillshot_1", false, Started());
    EXPECT_TRUE(answers.empty()) << "the answer comes on the next frame";
    // The mode is remembered at the call itself, a frame before the caller hears of success.
    EXPECT_EQ(service->LastSkillshotMode(), "Skillshot_1");
    EXPECT_FALSE(service->LastSkillshotPremium());
    Engine::PlayerLoop::RunFrames(1);
    ASSERT_EQ(answers, (std::vector<Answer>{{true, "Skillshot_1", ""}}));

    // Both reports are made before any frame runs. The first uses up the run, so the second is
    // refused even though no answer has come back in between.
    service->SkillshotReportResult(140, "Skillshot_1", false, Reported());
    service->SkillshotReportResult(140, "Skillshot_1", false, Reported());
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{true, "Skillshot_1", ""},
                                            {true, "Skillshot_1", ""},
                                            {false, "", LocalSkillshotService::NoRunMessage}}));
    EXPECT_EQ(rewarded, (std::vector<bool>{false})) << "the stand-in grants nothing";
}

TEST_F(LocalSkillshotServiceTest, AnUnknownModeOrAReportWithoutARunIsRefused) {
    // The mode exists in its free variant alone, so a premium start is refused. It opens no run,
    // which is why the report after it finds none.
    service->SkillshotTryStart("Skillshot_1", true, Started());
    service->SkillshotReportResult(10, "Skillshot_1", false, Reported());
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "", LocalSkillshotService::UnknownModeMessage},
                                            {false, "", LocalSkillshotService::NoRunMessage}}));
    EXPECT_EQ(service->LastSkillshotMode(), "") << "a refused start is not the last run";
}

TEST_F(LocalSkillshotServiceTest, AnAnswerDueAfterTheServiceIsGoneIsDropped) {
    service->SkillshotTryStart("Skillshot_1", false, Started());
    // The frame host stays alive and still runs the frame. The callback writes to the fixture,
    // which also still exists, so an answer that was not dropped would show up in the list.
    service.reset();
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace LocalSkillshotTests
