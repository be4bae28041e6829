/*
 * Checks how a tutorial match finds its current and next step from the index stored in the
 * progress record, and where it resumes. The current step is the one at that index and the next
 * step the one after it, so an index outside the steps gives no current step. ResumeAtCheckpoint
 * moves the stored index itself, after which the step queries follow the new value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "game/data/matchstate/GameplayTutorialData.h"
#include "support/CaseNames.h"

namespace {

using Game::GameplayTutorialData;

// A tutorial match running a scenario "Pitcher" of six steps "S0" .. "S5"; the checkpoints are
// the steps of the given indexes.
GameplayTutorialData TutorialAt(std::int32_t storedStep, const std::set<int>& checkpoints = {}) {
    GameplayTutorialData data;
    data.IsTutorial = true;
    data.scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
    data.scenarioData->scenarioId = "Pitcher";
    for (int i = 0; i < 6; ++i) {
        Game::GameTutorialStepData step;
        step.ID = "S" + std::to_string(i);
        step.IsCheckpoint = checkpoints.contains(i);
        data.scenarioData->Steps.push_back(step);
    }
    data.scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
    data.scenarioProgress->ScenarioId = "Pitcher";
    // The index is stored unchecked, so tests can pass values off either end, such as -1 and 6.
    data.scenarioProgress->LastScenarioStepId = storedStep;
    return data;
}

TEST(GameplayTutorialDataTest, AMatchWithoutTutorialAnswersNoToEveryQuery) {
    GameplayTutorialData plain;
    EXPECT_EQ(plain.currentStep(), nullptr);
    EXPECT_EQ(plain.nextStep(), nullptr);
    EXPECT_FALSE(plain.IsCurrentStep("S0"));
    EXPECT_FALSE(plain.IsNextStep("S1"));
    EXPECT_FALSE(plain.IsCurrentScenario("Pitcher"));

    // All the data is there but the flag, so the flag alone must turn the answers to no.
    auto notTutorial = TutorialAt(2);
    notTutorial.IsTutorial = false;
    EXPECT_FALSE(notTutorial.IsCurrentStep("S2")) << "the steps count only in a tutorial match";
    EXPECT_FALSE(notTutorial.IsCurrentScenario("Pitcher"));
}

TEST(GameplayTutorialDataTest, StepQueriesFollowTheStoredIndex) {
    const auto data = TutorialAt(4);
    EXPECT_TRUE(data.IsCurrentStep("S4"));
    EXPECT_FALSE(data.IsCurrentStep("s4")) << "ids compare by their exact characters";
    EXPECT_TRUE(data.IsNextStep("S5"));
    EXPECT_TRUE(data.IsCurrentScenario("Pitcher"));
    EXPECT_FALSE(data.IsCurrentScenario("Accuracy"));

    const auto last = TutorialAt(5);
    EXPECT_EQ(last.nextStep(), nullptr) << "no step after the last";
    EXPECT_EQ(TutorialAt(6).currentStep(), nullptr);
    EXPECT_EQ(TutorialAt(-1).currentStep(), nullptr);
    // Before the first step there is no current step, yet the next one is -1 + 1 = 0.
    EXPECT_TRUE(TutorialAt(-1).IsNextStep("S0"));
}

struct CheckpointCase {
    std::string name;
    std::int32_t stored;
    std::set<int> checkpoints;
    std::int32_t resumed;
};

class CheckpointRuleTest : public ::testing::TestWithParam<CheckpointCase> {};

TEST_P(CheckpointRuleTest, ResumesAtTheNearestCheckpointAtOrBeforeTheStoredStep) {
    // With checkpoints 2 and 4, a stored 3 goes back to 2 and a stored 1, with none before it, to
    // 0. A stored 6 also goes to 0 and not to 4, because it lies past the six steps.
    auto data = TutorialAt(GetParam().stored, GetParam().checkpoints);
    data.ResumeAtCheckpoint();
    EXPECT_EQ(data.scenarioProgress->LastScenarioStepId, GetParam().resumed);
}

INSTANTIATE_TEST_SUITE_P(Steps, CheckpointRuleTest,
                         ::testing::Values(CheckpointCase{"after the last checkpoint", 5, {2, 4}, 4},
                                           CheckpointCase{"between checkpoints", 3, {2, 4}, 2},
                                           CheckpointCase{"before any checkpoint", 1, {2, 4}, 0},
                                           CheckpointCase{"new record", -1, {2}, 0},
                                           CheckpointCase{"first step", 0, {2}, 0},
                                           CheckpointCase{"finished but not completed", 6, {2, 4}, 0}),
                         TestSupport::NameField{});

}  // namespace
