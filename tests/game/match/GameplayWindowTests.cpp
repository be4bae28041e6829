/*
 * Checks the match window's template and its behaviour during a shot: the aim control, the pitcher
 * overlay and the precision gauge inside it. Tests start a match and choose a ball, which makes
 * the overlay subscribe to that ball's hold event; each hold then drives the gauge with the ball's
 * power. Fades advance with the frames, so tests run frames and look at the alpha before, during
 * or after a fade. The match mode has to be set before the start, and the overlay shown before
 * holds are tried.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "game/match/HudTestSupport.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "support/CaseNames.h"
#include "ui/widgets/animated/InfoBars.h"

namespace HudTests {
namespace {

std::string NameOf(const Engine::Component& component) { return component.GetGameObject().Name(); }

// Objects are compared by name as well as for presence, because a template reference can be set
// and still point at the wrong part.
TEST_F(HudTest, TheTemplatePointsTheViewAtTheAimControlAndTheGauge) {
    const auto& view = window->view;
    ASSERT_TRUE(view.gamePitcherView && view.ballRotator);
    EXPECT_EQ(NameOf(*view.gamePitcherView), "PitcherView");
    EXPECT_EQ(window->GetBallRotator(), view.ballRotator);
    EXPECT_EQ(NameOf(*window->GetBallRotator()), "BallRotator");
    ASSERT_TRUE(view.GetLeftArrow() && view.GetRightArrow());
    EXPECT_EQ(NameOf(*view.GetLeftArrow()), "LeftArrow");
    EXPECT_EQ(NameOf(*view.GetRightArrow()), "RightArrow");

    const auto& rotator = *view.ballRotator;
    EXPECT_EQ(rotator.rotateMode, Game::BallRotateMode::CLICK);
    // A press starts slow and reaches full speed at the end of the press time.
    EXPECT_LT(rotator.rotateSpeedCurve.Evaluate(0.0F), rotator.rotateSpeedCurve.Evaluate(0.5F));
    EXPECT_LT(rotator.rotateSpeedCurve.Evaluate(0.5F), rotator.rotateSpeedCurve.Evaluate(1.0F));
    EXPECT_FLOAT_EQ(rotator.rotateSpeedCurve.Evaluate(1.0F), 1.0F);

    const auto& gauge = view.gamePitcherView->PrecisionAimingView();
    // These are asserted first because the checks below dereference most of them.
    ASSERT_TRUE(gauge.canvasGroup && gauge.rootObject && gauge.rootRectTransform && gauge.gaugeArrow &&
                gauge.gaugeBlink && gauge.shotEndLabel && gauge.perfectParticles && gauge.incorrectThrowCross);
    EXPECT_EQ(gauge.rootObject->Name(), "Gauge");
    EXPECT_EQ(NameOf(*gauge.canvasGroup), "Gauge");
    EXPECT_EQ(NameOf(*gauge.gaugeArrow), "Arrow");
    EXPECT_EQ(NameOf(*gauge.gaugeBlink), "Blink");
    EXPECT_EQ(NameOf(*gauge.shotEndLabel), "ShotLabel");
    EXPECT_EQ(NameOf(*gauge.perfectParticles), "PerfectParticles");
    EXPECT_EQ(NameOf(*gauge.incorrectThrowCross), "Cross");
    // The overlay must fade through the canvas group on its own object, not through the gauge's,
    // which is a separate one.
    EXPECT_EQ(view.gamePitcherView->canvasGroup, view.gamePitcherView->GetGameObject().GetComponent<Engine::UI::CanvasGroup>());
}

TEST_F(HudTest, StartingAMatchLeavesTheOverlayHiddenAndTheGaugeAtRest) {
    StartAndChoose();
    EXPECT_FALSE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Pitcher().canvasGroup->Alpha(), 0.0F);
    EXPECT_FALSE(Gauge().IsVisible());
    // The start records the gauge's place in the layout as its rest position; a gauge that has
    // faded out is expected back there.
    EXPECT_EQ(Gauge().defaultGaugePosition, Gauge().rootRectTransform->AnchoredPosition());
    EXPECT_EQ(Pitcher().subscribedBall, balls->GetBallWithIndex(0));
}

// One way of hiding the aim control, and the direction it must have afterwards.
struct RotatorCase {
    std::string name;
    bool reset;
    glm::vec3 expectedRot;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const RotatorCase& param, std::ostream* out) { *out << param.name; }

class AimControlTest : public HudTest, public ::testing::WithParamInterface<RotatorCase> {};

TEST_P(AimControlTest, HidingTheAimControlResetsItsDirectionOnlyWhenAsked) {
    StartAndChoose();
    const auto rotator = window->GetBallRotator();
    window->SetBallRotatorActive(true, false);
    EXPECT_TRUE(rotator->GetGameObject().ActiveSelf());
    // Points sideways, so that a kept direction and a reset one, straight ahead along z, cannot be
    // confused.
    rotator->SetRot({1.0F, 0.0F, 0.0F});

    window->SetBallRotatorActive(false, GetParam().reset);
    EXPECT_FALSE(rotator->GetGameObject().ActiveSelf());
    EXPECT_EQ(rotator->Rot(), GetParam().expectedRot);
    // The delta goes to zero in both cases; only the direction depends on the reset flag.
    EXPECT_FLOAT_EQ(rotator->Delta(), 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Hides, AimControlTest,
                         ::testing::Values(RotatorCase{"KeptWithoutReset", false, {1.0F, 0.0F, 0.0F}},
                                           RotatorCase{"StraightAheadWithReset", true, {0.0F, 0.0F, 1.0F}}),
                         TestSupport::NameField());

TEST_F(HudTest, ShowingTheAimControlWithResetTurnsItStraightAhead) {
    StartAndChoose();
    const auto rotator = window->GetBallRotator();
    // Set while the control is still hidden, as if left over from an earlier shot, so showing it
    // with reset has something to overwrite.
    rotator->SetRot({1.0F, 0.0F, 0.0F});
    window->SetBallRotatorActive(true, true);
    EXPECT_TRUE(rotator->GetGameObject().ActiveSelf());
    EXPECT_EQ(rotator->Rot(), glm::vec3(0.0F, 0.0F, 1.0F));
}

struct FadeCase {
    std::string name;
    Game::GameModeNames mode;
    // The template's fade of the overlay part (0.3 s) or its tutorial fade (0.5 s).
    double fadeSeconds;
};

void PrintTo(const FadeCase& param, std::ostream* out) { *out << param.name; }

class PitcherFadeTest : public HudTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(PitcherFadeTest, TheOverlayFadesInForAPullAndOutOverTheModesTime) {
    // Set before the match starts, so the HUD comes up in the mode whose fade is being measured.
    stateData->gameMode = GetParam().mode;
    StartAndChoose();
    window->SetPitcherViewActive(true);
    EXPECT_TRUE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Pitcher().canvasGroup->BlocksRaycasts());
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_FLOAT_EQ(Pitcher().canvasGroup->Alpha(), 1.0F);

    window->SetPitcherViewActive(false);
    // Touches pass through as soon as hiding begins, although the overlay stays visible until the
    // fade ends.
    EXPECT_FALSE(Pitcher().canvasGroup->BlocksRaycasts());
    // At 60 frames a second 0.3 s is about 18 frames and 0.5 s about 30. The overlay is checked
    // three frames before that end and three after it, which leaves room for rounding.
    const int fadeFrames = static_cast<int>(GetParam().fadeSeconds / FrameTime);
    Engine::PlayerLoop::RunFrames(fadeFrames - 3);
    EXPECT_TRUE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_GT(Pitcher().canvasGroup->Alpha(), 0.0F);
    Engine::PlayerLoop::RunFrames(6);
    EXPECT_FALSE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Pitcher().canvasGroup->Alpha(), 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Modes, PitcherFadeTest,
                         ::testing::Values(FadeCase{"AStandardMatchUsesThePartsFade", Game::GameModeNames::Standard, 0.3},
                                           FadeCase{"ATutorialMatchUsesTheTutorialFade", Game::GameModeNames::Tutorial, 0.5}),
                         TestSupport::NameField());

// ---- the chosen ball's hold event ----

class HoldTest : public HudTest {
protected:
    // Leaves every test with ball 0 chosen and the overlay shown, ready for its holds.
    void SetUp() override {
        HudTest::SetUp();
        StartAndChoose();
        window->SetPitcherViewActive(true);
    }
};

// The limit is exclusive: a pull equal to the minimum shows nothing, and one just above it does.
TEST_F(HoldTest, TheGaugeShowsOnlyForAPullAboveTheMinimumPower) {
    // The default minimum power factor is 0.39.
    Hold(0.39F);
    EXPECT_FALSE(Gauge().IsVisible());
    Hold(0.3901F);
    EXPECT_TRUE(Gauge().IsVisible());
    EXPECT_FALSE(Gauge().blockUpdate);
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_FLOAT_EQ(Gauge().canvasGroup->Alpha(), 1.0F);
}

TEST_F(HoldTest, TheGaugeStartsFromTheSeededDrawAndTheReadOutFollowsTheNeedle) {
    // The seed is set twice: once to learn which value comes first, and again so that the gauge
    // draws that same value.
    Engine::Random::InitState(7);
    const float start = Engine::Random::Value();
    // Leaves room for the 0.1 that the needle moves below, so it does not reach the end of the
    // range at 1.
    ASSERT_LT(start, 0.9F);
    Engine::Random::InitState(7);
    Hold(0.5F);
    ASSERT_TRUE(Gauge().IsVisible());
    // The first hold only places the needle at the drawn value; the six after it move it by 6 / 60
    // = 0.1.
    EXPECT_FLOAT_EQ(window->GetPrecisionFactor(), start);
    // Half a pull runs the needle at 1 per second.
    for (int frame = 0; frame < 6; ++frame) Hold(0.5F);
    EXPECT_NEAR(window->GetPrecisionFactor(), start + 0.1F, 1e-4);
}

TEST_F(HoldTest, AWeakenedPullFadesTheGaugeOutAndHidesIt) {
    Hold(0.8F);
    Engine::PlayerLoop::RunFrames(20);
    ASSERT_FLOAT_EQ(Gauge().canvasGroup->Alpha(), 1.0F);
    // The hold comes every frame; the fade-out it starts runs its 0.21 s to the end.
    for (int frame = 0; frame < 6; ++frame) Hold(0.1F);
    EXPECT_TRUE(Gauge().IsVisible());
    EXPECT_GT(Gauge().canvasGroup->Alpha(), 0.0F);
    EXPECT_LT(Gauge().canvasGroup->Alpha(), 1.0F);
    for (int frame = 0; frame < 10; ++frame) Hold(0.1F);
    EXPECT_FALSE(Gauge().IsVisible());
    EXPECT_FLOAT_EQ(Gauge().canvasGroup->Alpha(), 0.0F);
    EXPECT_EQ(Gauge().rootRectTransform->AnchoredPosition(), Gauge().defaultGaugePosition);
}

// A power of 0.9 is far above the minimum, so only the stopped time can keep the gauge hidden and
// its timer at zero.
TEST_F(HoldTest, HoldsWhileTheMatchTimeIsStoppedChangeNothing) {
    stateData->StopTime = true;
    for (int frame = 0; frame < 10; ++frame) Hold(0.9F);
    EXPECT_FALSE(Gauge().IsVisible());
    EXPECT_FLOAT_EQ(Gauge().gaugeTimer, 0.0F);
}

TEST_F(HoldTest, TheOverlayFollowsTheHoldOfTheBallChosenLast) {
    // SetUp chose ball 0, so the overlay has to move its subscription to ball 2.
    balls->ChooseBall(2, true, true);
    const auto fast = balls->GetBallWithIndex(2);
    EXPECT_EQ(Pitcher().subscribedBall, fast);
    // The power is set on the ball first, because the overlay's handler takes it from there when
    // the hold event fires.
    fast->SetPowerFactor(0.9F);
    fast->TriggerOnHold(false);
    EXPECT_TRUE(Gauge().IsVisible());
    EXPECT_FLOAT_EQ(Gauge().currentPower, 0.9F);
}

TEST_F(HoldTest, ClearingTheOverlayStopsFollowingTheBall) {
    Pitcher().Clear();
    // Ball 0 is the one the overlay was following, so its hold would show the gauge if the
    // subscription were still there.
    const auto heavy = balls->GetBallWithIndex(0);
    heavy->SetPowerFactor(0.9F);
    heavy->TriggerOnHold(false);
    EXPECT_FALSE(Gauge().IsVisible());
    // Clear also drops the gauge's reference to the match state.
    EXPECT_FALSE(Gauge().stateData);
}

}  // namespace
}  // namespace HudTests
