/*
 * Tests the precision gauge, whose needle sweeps back and forth between 0 and 1 while the player
 * pulls. The first tests drive the gauge directly, running a frame and then UpdateIndicator, and
 * compare the needle with speed times elapsed time. TutorialStopTest holds a full pull through the
 * pitcher and checks when the needle locks on the perfect point, together with the tutorial flags
 * and the notice sent. Both reset gaugeTimer and gaugeFactor after the gauge is shown, so the
 * expected numbers count from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/match/HudTestSupport.h"
#include "support/CaseNames.h"

namespace HudTests {
namespace {

// The needle's turn about the axis facing the viewer, in degrees.
float NeedleAngle(const Game::PitcherPrecisionGaugeView& gauge) {
    // For a rotation about z alone, z and w are the sine and cosine of half the angle, so twice
    // their atan2 gives the turn with its sign. Any turn about x or y would make the result wrong.
    const glm::quat rotation = gauge.gaugeArrow->LocalRotation();
    return glm::degrees(2.0F * std::atan2(rotation.z, rotation.w));
}

struct NeedleCase {
    std::string name;
    float power;
    float overPower;
    int frames;
    // The needle after that many frames from 0, and the needle's turn there.
    float expectedFactor;
    float expectedAngle;
};

// GoogleTest finds this function by the argument's namespace and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const NeedleCase& param, std::ostream* out) { *out << param.name; }

class NeedleSpeedTest : public HudTest, public ::testing::WithParamInterface<NeedleCase> {};

// The chosen ball's needle runs at 0.25 per second with no pull and 1.75 at full pull.
TEST_P(NeedleSpeedTest, TheNeedleSweepsAtTheBallsSpeedForThePull) {
    const auto& param = GetParam();
    StartAndChoose();
    window->SetPitcherViewActive(true);
    Gauge().Show(0.0F);
    Gauge().gaugeTimer = Gauge().gaugeFactor = 0.0F;
    for (int frame = 0; frame < param.frames; ++frame) {
        // The frame comes first so that the update has a frame's time to add.
        Engine::PlayerLoop::RunFrames(1);
        Gauge().UpdateIndicator(param.power, 0.0F, param.overPower);
    }
    EXPECT_NEAR(window->GetPrecisionFactor(), param.expectedFactor, 1e-4);
    // The turn is (factor - 0.5) * 90 degrees: 0.125 gives -33.75 and 0.5 points straight up.
    EXPECT_NEAR(NeedleAngle(Gauge()), param.expectedAngle, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, NeedleSpeedTest,
    ::testing::Values(NeedleCase{"NoPullRunsAtTheMinimum", 0.0F, 0.0F, 30, 0.125F, -33.75F},
                      NeedleCase{"ANegativePullRunsAtTheMinimum", -0.5F, 0.0F, 30, 0.125F, -33.75F},
                      NeedleCase{"HalfAPullRunsHalfWay", 0.5F, 0.0F, 30, 0.5F, 0.0F},
                      NeedleCase{"AFullPullRunsAtTheMaximum", 1.0F, 0.0F, 30, 0.875F, 33.75F},
                      NeedleCase{"APullBeyondFullRunsAtTheMaximum", 1.6F, 0.0F, 30, 0.875F, 33.75F},
                      NeedleCase{"OverPowerDoesNotSpeedTheNeedleUp", 0.5F, 0.8F, 30, 0.5F, 0.0F},
                      NeedleCase{"PastOneTheNeedleFalls", 1.0F, 0.0F, 60, 0.25F, -22.5F},
                      NeedleCase{"PastTwoTheNeedleRisesAgain", 1.0F, 0.0F, 90, 0.625F, 11.25F}),
    TestSupport::NameField());

// The needle runs on scaled time: 30 frames at half speed are 0.25 s, and 0.25 * 1.75 = 0.4375.
TEST_F(HudTest, SlowMotionSlowsTheNeedle) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    Gauge().Show(0.0F);
    Gauge().gaugeTimer = Gauge().gaugeFactor = 0.0F;
    Engine::Time::SetTimeScale(0.5F);
    for (int frame = 0; frame < 30; ++frame) {
        Engine::PlayerLoop::RunFrames(1);
        Gauge().UpdateIndicator(1.0F, 0.0F, 0.0F);
    }
    EXPECT_NEAR(Gauge().gaugeFactor, 0.4375F, 1e-4);
}

// The two ball types get different speeds to show which is used: half a second at the accuracy
// speed of 0.5 gives 0.25, while the heavy speed would reach 1.0.
TEST_F(HudTest, TutorialScenariosUseTheTutorialSpeedOfTheBallType) {
    TutorialStep("Accuracy", "AccuracyIntro");
    StartAndChoose(1);
    auto tutorialConfig = std::make_shared<Game::TutorialConfig>();
    tutorialConfig->GaugeFactorMinMaxAccuracy = {0.5F, 0.5F};
    tutorialConfig->GaugeFactorMinMaxHeavy = {2.0F, 2.0F};
    Gauge().tutorialConfig = tutorialConfig;
    window->SetPitcherViewActive(true);
    Gauge().Show(0.0F);
    Gauge().gaugeTimer = Gauge().gaugeFactor = 0.0F;
    for (int frame = 0; frame < 30; ++frame) {
        Engine::PlayerLoop::RunFrames(1);
        Gauge().UpdateIndicator(1.0F, 0.0F, 0.0F);
    }
    EXPECT_NEAR(Gauge().gaugeFactor, 0.25F, 1e-4);
}

// A tutorial pull at full power with the needle at 1 per second, rising from 0 when the gauge is
// shown, and the perfect point at 0.5: it crosses 0.5 at 0.5 s, 1.5 s, 2.5 s...
class TutorialStopTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        TutorialStep("Pitcher", "PitcherPull");
        StartAndChoose();
        tutorialConfig->GaugeFactorMinMaxHeavy = {1.0F, 1.0F};
        parameters->PerfectThrowPoint = 0.5F;
        Gauge().tutorialConfig = tutorialConfig;
        Gauge().gameplayParameters = parameters;
        Pitcher().tutorialConfig = tutorialConfig;
        // Each notice must report power and precision together. The subscription is kept in a
        // member because the handler captures the fixture.
        stops = Pitcher().PitcherPowerUpdated().Subscribe([this](bool power, bool precision) {
            ++stopCount;
            EXPECT_TRUE(power && precision);
        });
        window->SetPitcherViewActive(true);
        Hold(1.0F);
        ASSERT_TRUE(Gauge().IsVisible());
        // The Hold above has already made the gauge visible and moved the needle by a frame, so
        // the sweep is put back to 0 here.
        Gauge().gaugeTimer = Gauge().gaugeFactor = 0.0F;
    }

    // Holds for that many seconds of frames.
    void HoldFor(double seconds) {
        // Rounds to the nearest frame, since cutting off an inexact quotient could lose one.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / FrameTime)); ++frame) Hold(1.0F);
    }

    std::shared_ptr<Game::TutorialConfig> tutorialConfig = std::make_shared<Game::TutorialConfig>();
    std::shared_ptr<Game::GameplayParametersConfig> parameters = std::make_shared<Game::GameplayParametersConfig>();
    Halvoran::ScopedSubscription stops;
    int stopCount = 0;
};

// After 1.6 s the needle would be at 0.4 if it still ran; it stays at 0.5 because it stopped at
// the 1.5 s crossing. Holding on must not send the notice again.
TEST_F(TutorialStopTest, TheNeedleStopsOnThePerfectPointAtTheFirstCrossingAfterTheVisibleTime) {
    // The first crossing comes before the 0.75 s the gauge must have been visible.
    HoldFor(0.6);
    EXPECT_GT(Gauge().gaugeFactor, 0.55F);
    EXPECT_FALSE(tutorialData->EnoughPrecisionStop);
    EXPECT_EQ(stopCount, 0);

    HoldFor(1.0);
    EXPECT_FLOAT_EQ(Gauge().gaugeFactor, 0.5F);
    EXPECT_TRUE(tutorialData->EnoughPrecisionStop);
    EXPECT_TRUE(tutorialData->EnoughPrecision);
    EXPECT_EQ(stopCount, 1);

    HoldFor(1.0);
    EXPECT_FLOAT_EQ(window->GetPrecisionFactor(), 0.5F);
    EXPECT_EQ(stopCount, 1);

    // A new show lets the needle run again.
    Gauge().Show(0.0F);
    EXPECT_FALSE(tutorialData->EnoughPrecisionStop);
    Gauge().gaugeTimer = Gauge().gaugeFactor = 0.0F;
    HoldFor(0.3);
    EXPECT_NEAR(Gauge().gaugeFactor, 0.3F, 1e-3);
}

// The recorded attempts lift the wait for the visible time, so the needle stops at 0.5 s and not
// at 1.5 s.
TEST_F(TutorialStopTest, EnoughAttemptsStopTheNeedleAtItsVeryFirstCrossing) {
    stateData->AddThrowAttempt(4, stateData->CurrentPlayerRoundIndex);
    HoldFor(0.6);
    EXPECT_FLOAT_EQ(Gauge().gaugeFactor, 0.5F);
    EXPECT_TRUE(tutorialData->EnoughPrecisionStop);
    EXPECT_EQ(stopCount, 1);
}

TEST_F(TutorialStopTest, OutsideThePullStepsTheNeedleNeverStops) {
    // The step is changed after the set-up, so this also relies on the gauge reading the current
    // step while it runs. The attempts are added to rule them out as a cause of stopping.
    tutorialData->scenarioData->Steps[0].ID = "PitcherWaitForPoints";
    stateData->AddThrowAttempt(4, stateData->CurrentPlayerRoundIndex);
    HoldFor(1.6);
    EXPECT_NEAR(Gauge().gaugeFactor, 0.4F, 1e-3);
    EXPECT_FALSE(tutorialData->EnoughPrecisionStop);
    EXPECT_EQ(stopCount, 0);
}

// The limits are 0.44 and 0.56, so 0.4 is outside and 0.45 inside.
TEST_F(TutorialStopTest, EnoughPrecisionHoldsOnlyStrictlyWithinThePerfectBand) {
    // The needle at 0.4 s, 0.45 s and 0.5 s: the band is 0.5 +- 0.06 by default.
    HoldFor(0.4);
    EXPECT_FALSE(tutorialData->EnoughPrecision);
    HoldFor(0.05);
    EXPECT_TRUE(tutorialData->EnoughPrecision);
}

}  // namespace
}  // namespace HudTests
