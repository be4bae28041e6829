/*
 * Tests the aim control by itself: it presses arrows, swipes and slides between arrows, then reads
 * the aim angle, its direction vector and the events sent. A held arrow adds to the angle on each
 * frame, while a swipe takes effect within its own call. The expected angles follow from the frame
 * time and the speed factor through FrameTurn, and the fixture's small limits are reached within a
 * few seconds of frames. Tutorial cases change the record that the control already holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/CoreTestsSupport.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/simulation/ball/BallRotator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"

namespace BallRotatorTests {
namespace {

using Game::BallRotateMode;

constexpr double FrameTime = 1.0 / 60.0;
// The aim speed factor of a ball without parameters; a held arrow turns at its square.
constexpr float M = 2.4F;

// Two equal keys with flat tangents, so the press time has no influence on the speed.
Engine::AnimationCurve Constant(float value) { return {{{0.0F, value, 0.0F, 0.0F}, {1.0F, value, 0.0F, 0.0F}}}; }
// A straight line from 0 to 1, so the curve's value equals the share of the speed-up time that has
// passed.
Engine::AnimationCurve Rising() { return {{{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}}}; }

// The aim control on its own, with no ball chosen (so the default aim speed), an aim range of
// ±10 degrees reached in a 1 s press, and tutorial limits of 1 degree (pitcher) and 2 degrees
// (accuracy).
class BallRotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Screen::SetResolution(1000, 2000);
        ballsConfig->rangeMinMax = {-10.0F, 10.0F};
        ballsConfig->rangeMinMaxAccuracy = {-20.0F, 20.0F};
        ballsConfig->rotateSpeedMaxTime = 1.0F;
        // A hybrid slide of 50 px counts as 50 * 0.01 = 0.5 s of pressing.
        ballsConfig->pressedTimeMult = 0.01F;
        Game::TrajectoryData data;
        // The limits are entered under the mode that the trajectory config itself names.
        data.gameplayMode = trajectoryConfig->GameplayMode;
        data.tutorialRotation = 1.0F;
        data.tutorialRotationAccuracy = 2.0F;
        trajectoryConfig->TrajectoryDatas.push_back(data);
        auto object = Engine::GameObject::Create("BallRotator");
        rotator = object->AddComponent<Game::BallRotator>();
        rotator->rotateSpeedCurve = Constant(1.0F);
        rotator->SetConfigs(ballsConfig, trajectoryConfig);
        // Shared with the test, so Tutorial() still takes effect after SetUp.
        rotator->tutorialData = tutorialData;
        rotator->eventBus = &bus.bus;
        Engine::PlayerLoop::RunFrames(1);  // the control joins the frame loop
    }

    // The screen size is global and would otherwise carry over into other tests.
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Screen::SetResolution(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // Builds a scenario whose single step is the one given, with the progress at 0. A second call
    // replaces the scenario instead of adding a step.
    void Tutorial(const std::string& scenario, const std::string& step) {
        tutorialData->IsTutorial = true;
        tutorialData->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        tutorialData->scenarioData->scenarioId = scenario;
        Game::GameTutorialStepData stepData;
        stepData.ID = step;
        tutorialData->scenarioData->Steps.push_back(stepData);
        tutorialData->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        tutorialData->scenarioProgress->LastScenarioStepId = 0;
    }

    // Sends one horizontal drag, in pixels, straight to the control without running a frame.
    void Drag(float dx) {
        Engine::UI::PointerEventData pointer;
        pointer.delta = {dx, 0.0F};
        rotator->OnDrag(pointer);
    }

    // The per-frame turn of a held arrow at speed factor s.
    static float FrameTurn(float s) { return M * s * M * static_cast<float>(FrameTime); }

    // Declared before core, which is constructed with its address.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    // Declared before the recorders below, whose initialisers call it; they are in place before
    // SetUp runs.
    GameTests::TestProjectBus bus;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameUpdateCameraDirectionEvent>>> directions =
        bus.Record<Game::GameUpdateCameraDirectionEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameUpdateTrajectoryEvent>>> trajectories =
        bus.Record<Game::GameUpdateTrajectoryEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTutorialStepFinishedEvent>>> stepFinished =
        bus.Record<Game::GameTutorialStepFinishedEvent>();
    std::shared_ptr<Game::GameplayBallsConfig> ballsConfig = std::make_shared<Game::GameplayBallsConfig>();
    std::shared_ptr<Game::GameplayTrajectoryConfig> trajectoryConfig = std::make_shared<Game::GameplayTrajectoryConfig>();
    std::shared_ptr<Game::GameplayTutorialData> tutorialData = std::make_shared<Game::GameplayTutorialData>();
    Engine::Ref<Game::BallRotator> rotator;
};

TEST_F(BallRotatorTest, AHeldArrowTurnsTheAimEveryFrameAndTellsThePathAndTheCamera) {
    rotator->rotateSpeedCurve = Constant(0.5F);
    rotator->OnRightDown();
    Engine::PlayerLoop::RunFrames(30);

    // 2.4 * 0.5 * 2.4 / 60 = 0.048 degrees a frame, so 1.44 degrees after 30 frames.
    const float delta = 30 * FrameTurn(0.5F);
    EXPECT_NEAR(rotator->Delta(), delta, 1e-4F);
    // The direction is (0, 0, 1) turned about the y axis, so x is the sine of the angle and z its
    // cosine.
    const float radians = glm::radians(delta);
    EXPECT_NEAR(rotator->Rot().x, std::sin(radians), 1e-5F);
    EXPECT_FLOAT_EQ(rotator->Rot().y, 0.0F);
    EXPECT_NEAR(rotator->Rot().z, std::cos(radians), 1e-5F);
    ASSERT_EQ(directions->size(), 30U);
    EXPECT_FLOAT_EQ(directions->back()->delta, rotator->Delta());
    EXPECT_EQ(trajectories->size(), 30U);

    // The right arrow is let go first, so that the left one alone drives the aim.
    rotator->OnRightUp();
    rotator->OnLeftDown();
    Engine::PlayerLoop::RunFrames(30);
    EXPECT_NEAR(rotator->Delta(), 0.0F, 1e-4F) << "the left arrow turns back at the same speed";
}

TEST_F(BallRotatorTest, APressSpeedsUpAlongTheCurveButATutorialTurnsAtFullSpeed) {
    rotator->rotateSpeedCurve = Rising();
    rotator->OnRightDown();
    Engine::PlayerLoop::RunFrames(1);
    const float first = rotator->Delta();
    Engine::PlayerLoop::RunFrames(29);
    const float before = rotator->Delta();
    // The press time grows before the turn is taken: the 31st frame turns at 31/60, or 0.0496
    // degrees. The tolerance of 1e-4 tells this from 30/60, which would give 0.048.
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_NEAR(first, FrameTurn(1.0F / 60.0F), 1e-5F);
    EXPECT_NEAR(rotator->Delta() - before, FrameTurn(31.0F / 60.0F), 1e-4F) << "half a second in, half speed";

    rotator->OnRightUp();
    // Straightens the aim, so that the next single frame can be read from zero.
    rotator->Reset();
    // The curve still starts at 0, so a full turn in the first frame shows that the tutorial skips
    // the speed-up.
    Tutorial("Other", "SomeStep");
    rotator->OnRightDown();
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_NEAR(rotator->Delta(), FrameTurn(1.0F), 1e-5F);
}

TEST_F(BallRotatorTest, TheAimStaysWithinTheRange) {
    rotator->OnRightDown();
    // At 0.096 degrees a frame the limit of 10 is reached in frame 105; without it, 300 frames
    // would turn 28.8 degrees.
    Engine::PlayerLoop::RunFrames(300);
    EXPECT_FLOAT_EQ(rotator->Delta(), 10.0F);
    rotator->OnRightUp();
    rotator->OnLeftDown();
    // Crossing from 10 to -10 takes 209 frames, so 600 leave ample room.
    Engine::PlayerLoop::RunFrames(600);
    EXPECT_FLOAT_EQ(rotator->Delta(), -10.0F);
}

struct ModeCase {
    std::string name;
    BallRotateMode mode;
    bool arrowsTurn;
    bool swipeTurns;
};

class RotateModeTest : public BallRotatorTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RotateModeTest, EachModeTakesItsOwnInput) {
    rotator->rotateMode = GetParam().mode;
    rotator->swipeRotMult = 100.0F;

    Drag(500.0F);  // half the screen's width
    // 100 * 0.5 * 2.4 / 60 = 2 degrees, where 0.5 is the drag's share of the 1000 px width.
    EXPECT_NEAR(rotator->Delta(), GetParam().swipeTurns ? 100.0F * 0.5F * M * static_cast<float>(FrameTime) : 0.0F,
                1e-4F);

    // Takes away the swipe's 2 degrees before the arrows are measured.
    rotator->Reset();
    rotator->OnLeftDown();
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_NEAR(rotator->Delta(), GetParam().arrowsTurn ? -10 * FrameTurn(1.0F) : 0.0F, 1e-4F);
}

INSTANTIATE_TEST_SUITE_P(Modes, RotateModeTest,
                         ::testing::Values(ModeCase{"swipe", BallRotateMode::SWIPE, false, true},
                                           ModeCase{"click", BallRotateMode::CLICK, true, false},
                                           ModeCase{"hybrid", BallRotateMode::HYBRID, true, false}),
                         TestSupport::NameField{});

TEST_F(BallRotatorTest, InHybridModeSlidingAlongTheArrowsSpeedsUpAndCrossingOverSwitchesSides) {
    rotator->rotateMode = BallRotateMode::HYBRID;
    rotator->rotateSpeedCurve = Rising();
    rotator->OnLeftDown();
    // No frame runs after the press, so the press time read below comes from the drag alone.
    Drag(-50.0F);
    EXPECT_NEAR(rotator->PressedTime(), 0.5F, 1e-6F) << "|-50 px x 0.01|";

    // Crossing over counts as a new press on the other side, so the speed-up starts again from 0.
    rotator->OnPointerRight();
    EXPECT_TRUE(rotator->RightPressed());
    EXPECT_FALSE(rotator->LeftPressed());
    EXPECT_FLOAT_EQ(rotator->PressedTime(), 0.0F);

    rotator->OnRightUp();
    rotator->OnPointerLeft();
    EXPECT_FALSE(rotator->LeftPressed()) << "nothing held: sliding over an arrow presses nothing";
}

// Relies on the control's starting mode, which the fixture leaves alone, being one that does not
// follow the finger.
TEST_F(BallRotatorTest, OnlyHybridModeFollowsTheFingerAcrossTheArrows) {
    rotator->OnLeftDown();
    rotator->OnPointerRight();
    EXPECT_TRUE(rotator->LeftPressed());
    EXPECT_FALSE(rotator->RightPressed());
}

TEST_F(BallRotatorTest, ModesCycleAndResetStraightensTheAim) {
    // Starting from SWIPE, the third switch shows the cycle wrapping round.
    rotator->rotateMode = BallRotateMode::SWIPE;
    std::vector<BallRotateMode> seen;
    for (int i = 0; i < 3; ++i) {
        rotator->SwitchRotateMode();
        seen.push_back(rotator->rotateMode);
    }
    EXPECT_EQ(seen, (std::vector<BallRotateMode>{BallRotateMode::CLICK, BallRotateMode::HYBRID, BallRotateMode::SWIPE}));

    rotator->rotateMode = BallRotateMode::CLICK;
    rotator->OnRightDown();
    Engine::PlayerLoop::RunFrames(5);
    rotator->Reset();
    EXPECT_FLOAT_EQ(rotator->Delta(), 0.0F);
    EXPECT_EQ(rotator->Rot(), glm::vec3(0.0F, 0.0F, 1.0F));
    EXPECT_FALSE(rotator->RightPressed());
    EXPECT_FLOAT_EQ(rotator->PressedTime(), 0.0F);
}

TEST_F(BallRotatorTest, ThePitcherTutorialHoldsTheAimAtItsRotationAndFinishesTheStep) {
    Tutorial("Pitcher", "PitcherRotation");
    rotator->OnRightDown();
    // Without the step's limit, 60 frames would turn 5.76 degrees. The limit of 1 is met in the
    // 11th frame, far inside the normal range of 10.
    Engine::PlayerLoop::RunFrames(60);

    EXPECT_FLOAT_EQ(rotator->Delta(), 1.0F);
    EXPECT_FALSE(stepFinished->empty());
}

TEST_F(BallRotatorTest, TheAccuracyTutorialTurnsTwiceAsFastUpToItsRotation) {
    Tutorial("Accuracy", "PitcherRotationAccuracy");
    rotator->OnRightDown();
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_NEAR(rotator->Delta(), 2.0F * FrameTurn(1.0F), 1e-5F);

    // At 0.192 degrees a frame the limit of 2 is met in the 11th frame, counting the one already
    // run.
    Engine::PlayerLoop::RunFrames(60);
    EXPECT_FLOAT_EQ(rotator->Delta(), 2.0F);
    EXPECT_FALSE(stepFinished->empty());
}

}  // namespace
}  // namespace BallRotatorTests
