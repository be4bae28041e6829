/*
 * Drives the ball's drag engine through touches, drags and releases, and checks which move starts,
 * what the ball does and which events reach the bus. The usual path is to enable the ball input,
 * send OnMove with the latest step, the drag's sum and a lane point, and then release. The
 * engine's flags can be read right after a call, while a slide of the body shows after a frame has
 * run. Tutorial cases change the shared tutorial record first, so that the step limits the same
 * gestures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/simulation/input/BallInputTestSupport.h"
#include "support/CaseNames.h"

namespace BallInputTests {
namespace {

// One drag event with the sum of the drag so far, on a drag-enabled ball.
struct FirstMoveCase {
    std::string name;
    glm::vec2 sum;
    // Passed to Init; false rules out the sideways move but not the pull.
    bool canMove;
    bool movesSideways;
    // Also decides whether one throw-started event is expected.
    bool pulls;
};

class FirstMoveTest : public BallInputTest, public ::testing::WithParamInterface<FirstMoveCase> {};

// A drag of exactly 0.045 starts nothing, one of 0.046 does. When both directions are past the
// threshold the sideways move wins, and the pull gets its turn on a ball that cannot move. The
// same distance upwards starts nothing, since a pull needs a downward drag.
TEST_P(FirstMoveTest, TheThresholdMustBeExceededAndOneEventStartsOneMove) {
    const auto& c = GetParam();
    InitEngine(c.canMove);
    engine->EnableBallInput(true);

    engine->OnMove(c.sum, c.sum, ThrowSpot);

    EXPECT_EQ(engine->IsMovingX(), c.movesSideways);
    EXPECT_EQ(engine->IsMovingYZ(), c.pulls);
    EXPECT_EQ(throwStarted->size(), c.pulls ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, FirstMoveTest,
    ::testing::Values(FirstMoveCase{"sideways exactly the threshold", {0.045F, 0.0F}, true, false, false},
                      FirstMoveCase{"sideways past the threshold", {0.046F, 0.0F}, true, true, false},
                      FirstMoveCase{"leftwards past the threshold", {-0.046F, 0.0F}, true, true, false},
                      FirstMoveCase{"sideways on a ball that cannot move", {0.046F, 0.0F}, false, false, false},
                      FirstMoveCase{"down exactly the threshold", {0.0F, -0.045F}, true, false, false},
                      FirstMoveCase{"down past the threshold", {0.0F, -0.046F}, true, false, true},
                      FirstMoveCase{"up past the threshold", {0.0F, 0.046F}, true, false, false},
                      FirstMoveCase{"diagonal past both", {0.05F, -0.05F}, true, true, false},
                      FirstMoveCase{"diagonal on a ball that cannot move", {0.05F, -0.05F}, false, false, true}),
    TestSupport::NameField{});

// Tutorial steps that forbid one of the moves: a drag past both thresholds in one direction.
struct TutorialMoveCase {
    std::string name;
    std::string step;
    bool sidewaysAllowed;
    bool pullAllowed;
};

class TutorialMoveTest : public BallInputTest, public ::testing::WithParamInterface<TutorialMoveCase> {};

// Both drags measure 0.05, just past the 0.045 threshold, so a move that fails to start was held
// back by the step.
TEST_P(TutorialMoveTest, TheStepDecidesWhichMoveMayStart) {
    TutorialStep(GetParam().step);
    engine->EnableBallInput(true);
    engine->OnMove({0.05F, 0.0F}, {0.05F, 0.0F}, ThrowSpot);
    EXPECT_EQ(engine->IsMovingX(), GetParam().sidewaysAllowed);

    // Without the release, a sideways move in progress would block the pull and hide the step's
    // own rule.
    engine->OnRelease();
    engine->EnableBallInput(true);
    engine->OnMove({0.0F, -0.05F}, {0.0F, -0.05F}, ThrowSpot);
    EXPECT_EQ(engine->IsMovingYZ(), GetParam().pullAllowed);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialMoveTest,
                         ::testing::Values(TutorialMoveCase{"positioning", "PitcherPosition", true, false},
                                           TutorialMoveCase{"rotation", "PitcherRotation", false, false},
                                           TutorialMoveCase{"pull", "PitcherPull", false, true},
                                           TutorialMoveCase{"arc", "PitcherArc", false, true},
                                           TutorialMoveCase{"waiting for the roll", "WaitingForBallRoll", false, true},
                                           TutorialMoveCase{"choosing the heavy ball", "PitcherChooseHeavy", false, true},
                                           TutorialMoveCase{"any other step", "PitcherWaitForPoints", true, true}),
                         TestSupport::NameField{});

TEST_F(BallInputTest, ASidewaysMoveKeepsAPullFromStartingUntilTheFingerLifts) {
    engine->EnableBallInput(true);
    engine->OnMove({0.05F, 0.0F}, {0.05F, 0.0F}, ThrowSpot);
    // The step down of 0.2 is far past the threshold, yet the sideways move in progress keeps the
    // pull out.
    engine->OnMove({0.0F, -0.2F}, {0.05F, -0.2F}, ThrowSpot);

    EXPECT_TRUE(engine->IsMovingX());
    EXPECT_FALSE(engine->IsMovingYZ());
    EXPECT_TRUE(throwStarted->empty());

    engine->OnRelease();
    engine->OnMove({0.0F, -0.2F}, {0.0F, -0.2F}, ThrowSpot);
    EXPECT_TRUE(engine->IsMovingYZ()) << "a new drag may pull";
}

TEST_F(BallInputTest, APullKeepsASidewaysMoveFromStarting) {
    engine->EnableBallInput(true);
    engine->OnMove({0.0F, -0.05F}, {0.0F, -0.05F}, ThrowSpot);
    engine->OnMove({0.3F, 0.0F}, {0.3F, -0.05F}, ThrowSpot);

    EXPECT_FALSE(engine->IsMovingX());
    EXPECT_FLOAT_EQ(root->GetTransform().Position().x, ThrowSpot.x) << "the body does not slide during a pull";
}

TEST_F(BallInputTest, ASidewaysMoveSlidesTheBallByTheDragAndTakesBackTheThrowAttempt) {
    stateData->AddThrowAttempt(1, stateData->CurrentTurnIndex);
    engine->EnableBallInput(true);

    engine->OnMove({0.05F, 0.0F}, {0.05F, 0.0F}, ThrowSpot);
    // The body is kinematic, so its new position shows once the frame's physics step has run.
    RunFrames(1);

    EXPECT_NEAR(root->GetTransform().Position().x, 0.05F * 1.3F, 1e-5F);
    EXPECT_EQ(stateData->GetThrowAttempt(stateData->CurrentTurnIndex), 0) << "sliding the ball is no throw attempt";
    EXPECT_FALSE(trajectory->empty()) << "the aiming path follows the ball";

    // Without a limit the sum of 1.05 would put the ball at 1.05 * 1.3 = 1.365; the lane's range
    // cuts that to 0.4.
    engine->OnMove({1.0F, 0.0F}, {1.05F, 0.0F}, ThrowSpot);
    RunFrames(1);
    EXPECT_NEAR(root->GetTransform().Position().x, 0.4F, 1e-5F) << "the lane's range holds the ball";
}

// The state of the ball at a touch and the expected answer. A ready ball is held and one that is
// not enabled asks to be chosen, while a ball rolling to its spot and automatic pick-up leave the
// touch without effect.
struct PickUpCase {
    std::string name;
    bool dragEnabled;
    bool rollingToPos;
    bool autoPickup;
    bool chooses;
    int holdCalls;
};

class PickUpTest : public BallInputTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, ATouchHoldsAReadyBallOrAsksToChooseAnother) {
    const auto& c = GetParam();
    // The engine shares this parameters object, so the change counts without another Init.
    parameters->AutoPickup = c.autoPickup;
    engine->EnableBallInput(c.dragEnabled);
    engine->SetBallRollingToPos(c.rollingToPos);
    int holds = 0;
    ball->OnHold.Add([&holds](float, float, bool ended, float) {
        EXPECT_FALSE(ended);
        ++holds;
    });

    // No frame runs here, so the count holds the touch's own call and not the hold event that
    // fires every frame.
    engine->OnPickUp();

    ASSERT_EQ(chosen->size(), c.chooses ? 1U : 0U);
    if (c.chooses) {
        EXPECT_EQ(chosen->front()->chosenBallIndex, ball->BallIndex());
    }
    EXPECT_EQ(holds, c.holdCalls);
}

INSTANTIATE_TEST_SUITE_P(Touches, PickUpTest,
                         ::testing::Values(PickUpCase{"ready ball", true, false, false, false, 1},
                                           PickUpCase{"ball not chosen", false, false, false, true, 0},
                                           PickUpCase{"ball rolling to its spot", false, true, false, false, 0},
                                           PickUpCase{"automatic pick-up", false, false, true, false, 0}),
                         TestSupport::NameField{});

TEST_F(BallInputTest, ATouchStopsTheReadyBallsRunningTweens) {
    engine->EnableBallInput(true);
    bool completed = false;
    ball->TweenMoveWithRotation({0.2F, 0.0F, 0.3F}, 1.0F, [&completed] { completed = true; }, true);

    engine->OnPickUp();
    // 90 frames are 1.5 s, longer than the 1 s tween, so a tween still running would have called
    // back by now.
    RunFrames(90);

    EXPECT_FALSE(completed);
}

TEST_F(BallInputTest, TheHoldEventFiresEveryFrameWhileTheBallMayBeDragged) {
    int holds = 0;
    ball->OnHold.Add([&holds](float, float, bool, float) { ++holds; });

    RunFrames(3);
    EXPECT_EQ(holds, 0) << "an idle ball holds nothing";

    engine->EnableBallInput(true);
    RunFrames(5);
    EXPECT_EQ(holds, 5) << "ready, not moving: still every frame";
}

TEST_F(BallInputTest, AWeakPullReturnsTheBallToWhereThePullBegan) {
    engine->EnableBallInput(true);
    std::vector<bool> holdsEnded;
    ball->OnHold.Add([&holdsEnded](float, float, bool ended, float) { holdsEnded.push_back(ended); });

    // The power here is (0.25 - 0.3) / (0 - 0.3), about 0.17, which has to stay below the minimum
    // for a throw.
    PullTo(0.0F, 0.25F);
    // Read before the release, which sets it back to zero.
    const glm::vec3 held = engine->PreHoldPos();
    EXPECT_NEAR(model->Position().z, 0.25F, 1e-3F) << "the model followed the finger back";
    // Drops the hold events sent while pulling, so that the last check sees just the one from the
    // release.
    holdsEnded.clear();
    engine->OnRelease();

    EXPECT_TRUE(throwEnded->empty());
    ASSERT_EQ(chosen->size(), 1U) << "the match reads it as a return to positioning";
    EXPECT_NEAR(glm::length(model->Position() - held), 0.0F, 1e-6F);
    EXPECT_EQ(engine->PreHoldPos(), glm::vec3(0.0F));
    EXPECT_FALSE(engine->IsMovingYZ());
    EXPECT_TRUE(engine->DragEnabled()) << "the ball stays ready";
    EXPECT_EQ(holdsEnded, std::vector<bool>{true});
}

TEST_F(BallInputTest, AStrongPullThrowsAndSwitchesTheDragOff) {
    engine->EnableBallInput(true);
    // Pulled to z 0.1, the power is (0.1 - 0.3) / (0 - 0.3), about 0.67.
    PullTo(0.0F, 0.1F);
    ASSERT_FALSE(forceMeter->empty());
    EXPECT_NEAR(forceMeter->back()->forceValue, ball->PowerFactor(), 1e-6F);
    // Confirms the premise of the test: a pull that is too weak would bring the ball back instead
    // of throwing it.
    EXPECT_GT(ball->PowerFactor(), parameters->minimumPowerFactor);
    // The pull may already have updated the path, so the release is measured against this count.
    const auto trajectoriesBefore = trajectory->size();

    engine->OnRelease();

    ASSERT_EQ(throwEnded->size(), 1U);
    EXPECT_NEAR(throwEnded->front()->powerFactor, (0.1F - 0.3F) / (0.0F - 0.3F), 1e-3F);
    EXPECT_TRUE(chosen->empty());
    EXPECT_FALSE(engine->DragEnabled());
    EXPECT_EQ(trajectory->size(), trajectoriesBefore + 1) << "the release rebuilds the aiming path";
}

TEST_F(BallInputTest, ReleasingASidewaysMoveLeavesTheBallWhereItIs) {
    engine->EnableBallInput(true);
    engine->OnMove({0.1F, 0.0F}, {0.1F, 0.0F}, ThrowSpot);
    RunFrames(1);
    const float x = root->GetTransform().Position().x;

    engine->OnRelease();
    // A slide back to the start would show only after a frame.
    RunFrames(1);

    EXPECT_FLOAT_EQ(root->GetTransform().Position().x, x);
    EXPECT_TRUE(chosen->empty());
    EXPECT_TRUE(throwEnded->empty());
    EXPECT_FALSE(engine->IsMovingX());
}

TEST_F(BallInputTest, AnIdleBallIgnoresDragsAndReleases) {
    int holds = 0;
    ball->OnHold.Add([&holds](float, float, bool, float) { ++holds; });
    engine->OnMove({0.1F, -0.1F}, {0.1F, -0.1F}, ThrowSpot);
    engine->OnRelease();

    EXPECT_FALSE(engine->IsMovingX());
    EXPECT_FALSE(engine->IsMovingYZ());
    EXPECT_TRUE(trajectory->empty());
    EXPECT_EQ(holds, 0);
}

// Drag, pull and rolling are all switched on first, so each check looks at a flag that ResetState
// had to clear.
TEST_F(BallInputTest, ResetStateReturnsTheEngineToIdle) {
    engine->EnableBallInput(true);
    engine->OnMove({0.0F, -0.1F}, {0.0F, -0.1F}, ThrowSpot);
    engine->SetBallRollingToPos(true);

    engine->ResetState();

    EXPECT_FALSE(engine->DragEnabled());
    EXPECT_FALSE(engine->RollingToPos());
    EXPECT_FALSE(engine->IsMovingYZ());
}

TEST_F(BallInputTest, TheTutorialPositioningStopsTheBallAtItsMarkOnce) {
    TutorialStep("PitcherPosition");
    engine->EnableBallInput(true);

    engine->OnMove({-0.1F, 0.0F}, {-0.1F, 0.0F}, ThrowSpot);
    RunFrames(1);
    EXPECT_TRUE(engine->IsMovingX()) << "still short of the mark";
    EXPECT_TRUE(stepFinished->empty());

    // The sum of -0.3 would put the ball at -0.3 * 1.3 = -0.39, still inside the lane's -0.4, so
    // the mark stops it and not the lane. PositioningX therefore has to lie between -0.39 and the
    // -0.13 of the first drag.
    engine->OnMove({-0.2F, 0.0F}, {-0.3F, 0.0F}, ThrowSpot);
    RunFrames(1);
    EXPECT_NEAR(root->GetTransform().Position().x, tutorialConfig->PositioningX, 1e-5F);
    EXPECT_EQ(stepFinished->size(), 1U);
    EXPECT_FALSE(engine->IsMovingX()) << "the move ends at the mark";

    // Ends the drag, so that the refusal below comes from the step and not from a move in
    // progress.
    engine->OnRelease();
    engine->OnMove({0.0F, -0.2F}, {0.0F, -0.2F}, ThrowSpot);
    EXPECT_FALSE(engine->IsMovingYZ()) << "no pull in the positioning step";
}

TEST_F(BallInputTest, TheTutorialPullKeepsTheBallOnItsLineAndStopsOnceStrongEnough) {
    TutorialStep("PitcherPull");
    engine->EnableBallInput(true);
    engine->OnMove({0.3F, 0.0F}, {0.3F, 0.0F}, ThrowSpot);
    EXPECT_FALSE(engine->IsMovingX()) << "no sideways move in the pull step";

    PullTo(0.25F, 0.1F);
    EXPECT_NEAR(model->Position().x, ThrowSpot.x, 1e-4F) << "the finger's sideways offset is ignored";

    // From here on the pull may grow no further: the next point lies at z -0.5, well behind the
    // 0.1 reached so far, and the wanted position has to stay exactly as it was.
    tutorialData->EnoughForce = true;
    const glm::vec3 wanted = engine->ModelWantedPos();
    engine->OnMove({0.0F, -0.1F}, {0.0F, -0.2F}, {0.0F, 0.108F, -0.5F});
    EXPECT_EQ(engine->ModelWantedPos(), wanted) << "a strong enough tutorial pull stops moving back";
}

}  // namespace
}  // namespace BallInputTests
