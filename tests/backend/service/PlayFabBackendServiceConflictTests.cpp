/*
 * Checks how the backend service settles a conflict that arises while a login is linking game
 * services. The fixture brings the login to a pending link, then each test picks the alternative
 * account, raises the conflict and looks at the resolution chosen. An alternative with data leads
 * to a dialog, an empty one to an automatic merge, and a null one to failure. The alternative must
 * be set before Conflict(), and Resolve() comes after it because it also ends the link request.
 */
#include <gtest/gtest.h>

#include "backend/service/BackendServiceTestSupport.h"

namespace BackendServiceTests {
namespace {

// A login that links game services and meets an account that holds the identity already.
class BackendConflictTest : public BackendServiceTest {
protected:
    void SetUp() override {
        BackendServiceTest::SetUp();
        gameServices->loggedIn = true;
        Start();
        // Queued before LogIn() so that the login finds its result waiting.
        login->loginResults.push_back(SucceededLogin("CURRENT"));
        task = service->LogIn();
        // The tests call callbacks held by the login fake, so a link must have been requested; a
        // failure here skips the test body.
        ASSERT_EQ(login->linkRequests, 1);
        conflict->current = ProfileOf("CURRENT", 3);
    }

    void Conflict() { login->conflictCallback(conflict); }
    // Reports the resolution first and finishes the link second, both with the same success value.
    void Resolve(bool restart, bool success) {
        login->resolvedCallback(std::make_shared<FakeResolutionStatus>(restart, success));
        login->FinishLink(success);
    }
    bool ForceLink() const { return service->LoginForceLinkToGameServices()->Value(); }

    std::shared_ptr<FakeConflict> conflict = std::make_shared<FakeConflict>();
    Halvoran::Task<PlayFabBackendService::LoginResultPtr> task;
};

TEST_F(BackendConflictTest, AnAccountWithDataLetsThePlayerTakeIt) {
    conflict->alternative = ProfileOf("OTHER", 7, "Ann");
    int raised = 0;
    const auto subscription = service->AccountLinkConflict().Subscribe([&](const auto& c) {
        EXPECT_EQ(c.get(), conflict.get());
        ++raised;
    });
    Conflict();
    EXPECT_EQ(raised, 1);
    // Asserted rather than expected, since the next lines index the first dialog.
    ASSERT_EQ(ui->dialog->shown.size(), 1u);
    EXPECT_EQ(ui->dialog->shown[0].title, "accountsConflict");
    EXPECT_EQ(ui->dialog->shown[0].buttons, (std::vector<std::string>{"okText", "cancel"}));

    // Press takes the position in the button list above: 0 is "okText" and 1 is "cancel".
    ui->dialog->Press(0);
    EXPECT_EQ(conflict->resolution, "UseAlternativeAccount");
    EXPECT_TRUE(ForceLink());

    Resolve(/*restart=*/true, /*success=*/true);
    EXPECT_EQ(restarts, 1);
}

TEST_F(BackendConflictTest, CancellingTheDialogStaysAndStopsForcingTheLink) {
    conflict->alternative = ProfileOf("OTHER", 7, "Ann");
    Conflict();
    ui->dialog->Press(1);
    EXPECT_EQ(conflict->resolution, "MarkConflictResolved");
    EXPECT_FALSE(ForceLink());
    Resolve(/*restart=*/false, /*success=*/true);
    EXPECT_EQ(restarts, 0);
    // The login goes on with the current account.
    EXPECT_EQ(cloud.Count("ApplicationStartClient"), 1u);
}

TEST_F(BackendConflictTest, AnEmptyAccountIsMergedAndTheFrameworkRestarts) {
    conflict->alternative = ProfileOf("OTHER", 0);
    // The first merge fails and the second succeeds, which gives the two requests expected below.
    login->mergeOutcomes = {false, true};
    Conflict();
    EXPECT_EQ(login->mergeRequests, 2);
    EXPECT_EQ(login->linkedStates, (std::vector<std::pair<std::string, bool>>{{"GooglePlayGames", true}}));
    EXPECT_EQ(conflict->resolution, "MarkConflictResolved");
    EXPECT_TRUE(service->lastLinkingAttemptWasAutoMerged());
    EXPECT_TRUE(ui->dialog->shown.empty());

    // The status asks for no restart, so the one counted below comes from the merge.
    Resolve(/*restart=*/false, /*success=*/true);
    EXPECT_EQ(restarts, 1);
    // The restart logs in again: this login ends without the start-up call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(cloud.Count("ApplicationStartClient"), 0u);
}

TEST_F(BackendConflictTest, ThreeFailedMergesStayOnTheAccountAndTryAgainNextStart) {
    conflict->alternative = ProfileOf("OTHER", 0);
    // The fourth outcome would succeed, so a retry beyond the limit of three would show up as a
    // merge.
    login->mergeOutcomes = {false, false, false, true};
    // Cleared first, so that finding it true below proves the failed merges set it again.
    service->UpdateLoginForceLinkToGameServicesFlag(false);
    Conflict();
    EXPECT_EQ(login->mergeRequests, 3);
    EXPECT_TRUE(login->linkedStates.empty());
    EXPECT_EQ(conflict->resolution, "FailConflictResolution");
    EXPECT_FALSE(service->lastLinkingAttemptWasAutoMerged());
    EXPECT_TRUE(ForceLink());

    Resolve(/*restart=*/false, /*success=*/false);
    EXPECT_EQ(restarts, 0);
    ASSERT_EQ(ui->dialog->shown.size(), 1u);
    EXPECT_EQ(ui->dialog->shown[0].title, "resolutionProblem");
    EXPECT_EQ(ui->dialog->shown[0].message, "resolutionProblemDescription");
    EXPECT_EQ(ui->dialog->shown[0].buttons, std::vector<std::string>{"okText"});
    EXPECT_EQ(cloud.Count("ApplicationStartClient"), 1u);
}

TEST_F(BackendConflictTest, AConflictWithAMissingLoginFailsAndLogsWithoutThePayload) {
    conflict->alternative = nullptr;
    Conflict();
    EXPECT_EQ(conflict->resolution, "FailConflictResolution");
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Conflict one empty login for current: PlayFabId CURRENT alternative: null"),
              1);
    EXPECT_EQ(login->mergeRequests, 0);
    // The failure output adds the offending line, as the search covers the whole log.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("ticket-"), std::string::npos) << line;
}

}  // namespace
}  // namespace BackendServiceTests
