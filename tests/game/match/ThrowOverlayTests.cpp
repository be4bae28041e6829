/*
 * Tests the overlay around a throw: the power selector, the gauge with its needle, the word shown
 * after the throw, and the crosses for a rejected release. Most tests call StartAndChoose,
 * activate the pitcher view, and use Hold where the gauge is needed, before they release or reject
 * the throw. Seconds then steps the player loop, so an animation can be read part way through. The
 * tests for the minimum power and the curves ask the views directly, without a pull.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "game/data/tutorial/TutorialConfig.h"
#include "game/match/HudTestSupport.h"
#include "game/match/RecordingAudioService.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"
#include "ui/widgets/animated/InfoBars.h"

namespace HudTests {
namespace {

// The HUD with a recording audio service in the match context.
class ThrowOverlayTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The cast makes this a registration of the interface, not of the recording type; the test
        // keeps its own pointer to count the sounds.
        container->Register(std::static_pointer_cast<Halvoran::Audio::IAudioService>(audio), Context());
    }

    Game::PitcherPowerSelectorView& Selector() { return Pitcher().powerSelectorView; }
    // Rounds to the nearest whole frame. Truncating could lose one when the division lands just
    // under a whole number, such as 11.999 for 12 frames.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(std::lround(seconds / FrameTime))); }
    std::string ShotLabelText() { return Gauge().shotEndLabel->LabelComponent()->GetText(); }

    std::shared_ptr<RecordingAudioService> audio = std::make_shared<RecordingAudioService>();
};

TEST_F(ThrowOverlayTest, APullShowsThePowerLookAndLeavesTheTouchAreaOff) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    EXPECT_TRUE(Selector().rootObject->ActiveSelf());
    EXPECT_TRUE(Pitcher().throwTypeSelectorView.rootObject->ActiveSelf());
    EXPECT_FALSE(Pitcher().inputHandler->ActiveSelf());
    Seconds(0.5);
    EXPECT_TRUE(Selector().IsVisible());
    EXPECT_FLOAT_EQ(Selector().circleCanvasGroup->Alpha(), 1.0F);
    // The aiming ball rests where the template put it.
    EXPECT_EQ(Selector().aimingBall->AnchoredPosition(), Selector().initialBallPosition);
    // A ball at rest gives a factor of -1, not 0.
    EXPECT_FLOAT_EQ(Selector().GetPowerFactor(Selector().initialBallPosition), -1.0F);
}

// The word is the label's key, and is empty for a level that shows none.
struct LevelCase {
    std::string name;
    Game::ThrowLevel level;
    std::string word;
    bool perfectParticles;
};

void PrintTo(const LevelCase& param, std::ostream* out) { *out << param.name; }

class ShotLabelTest : public ThrowOverlayTest, public ::testing::WithParamInterface<LevelCase> {};

// Without a localization service a key reads as itself.
TEST_P(ShotLabelTest, AfterTheThrowTheLevelsWordPopsInAndTheOverlayFadesOut) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    // A pull strong enough to show the gauge, as every thrown ball's is; the label lives on it.
    Hold(0.9F);
    ASSERT_TRUE(Gauge().IsVisible());
    Seconds(0.5);
    // The hide runs on unscaled time: slow motion does not stretch it.
    Engine::Time::SetTimeScale(0.1F);
    // Text and particles are checked right after this call, before any frame runs, so both must be
    // set within it.
    window->HideUiAfterThrow(GetParam().level);
    EXPECT_EQ(ShotLabelText(), GetParam().word);
    EXPECT_EQ(Gauge().perfectParticles->IsPlaying(), GetParam().perfectParticles);
    // The waits add up from the call: at 0.2 s the label is at full size and the view still on, at
    // 0.4 s the view is fading, at 0.55 s it is off. On scaled time those 0.55 s would count as
    // only 0.055 s.
    Seconds(0.2);
    EXPECT_NEAR(Gauge().shotEndLabel->GetTransform().LocalScale().x, 1.0F, 1e-3);
    EXPECT_FLOAT_EQ(Gauge().shotEndLabel->LabelComponent()->Color().a, 1.0F);
    EXPECT_TRUE(Pitcher().GetGameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_LT(Pitcher().canvasGroup->Alpha(), 1.0F);
    Seconds(0.15);
    EXPECT_FALSE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Selector().rootObject->ActiveSelf());
    // The sequence must have ended too, not merely have hidden its object.
    EXPECT_FALSE(Pitcher().hideAfterThrowSequence.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShotLabelTest,
                         ::testing::Values(LevelCase{"Good", Game::ThrowLevel::Good, "goodLabel", false},
                                           LevelCase{"Great", Game::ThrowLevel::Great, "greatLabel", false},
                                           LevelCase{"Perfect", Game::ThrowLevel::Perfect, "perfectLabel", true},
                                           LevelCase{"Bad", Game::ThrowLevel::Bad, "badLabel", false},
                                           LevelCase{"Miss", Game::ThrowLevel::Miss, "", false},
                                           LevelCase{"Critical", Game::ThrowLevel::Critical, "", false}),
                         TestSupport::NameField());

TEST_F(ThrowOverlayTest, ANewPullCutsTheHideAfterTheThrowShort) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    window->HideUiAfterThrow(Game::ThrowLevel::Good);
    Seconds(0.1);
    // Comes 0.1 s into the hide. If the hide went on, it would switch the view off well within the
    // next second, which the checks below would show.
    window->SetPitcherViewActive(true);
    Seconds(1.0);
    EXPECT_TRUE(Pitcher().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Pitcher().canvasGroup->Alpha(), 1.0F);
}

// The first two flags go into the call and the rest is expected: each cross is the opposite of its
// own flag, and the sounds count the crosses.
struct RejectionCase {
    std::string name;
    bool enoughPower;
    bool enoughPrecision;
    bool powerCross;
    bool precisionCross;
    int sounds;
};

void PrintTo(const RejectionCase& param, std::ostream* out) { *out << param.name; }

class RejectionTest : public ThrowOverlayTest, public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectionTest, ARejectedReleasePlaysACrossAndTheSoundForEachLack) {
    const auto& param = GetParam();
    TutorialStep("Pitcher", "PitcherPull");
    StartAndChoose();
    window->SetPitcherViewActive(true);
    // Above the tutorial's minimum power (0.99), so the gauge shows.
    Hold(1.0F);
    ASSERT_TRUE(Gauge().IsVisible());
    Seconds(0.5);

    Pitcher().BlockIncorrectThrow(param.enoughPower, param.enoughPrecision, false);
    // The sound and the needle's block are checked with no frame run in between, so they must come
    // from the call itself; the crosses get 0.2 s to appear.
    EXPECT_EQ(audio->CountOf("incorrect_input"), param.sounds);
    EXPECT_EQ(Gauge().blockUpdate, param.precisionCross);
    Seconds(0.2);
    // Only whether the cross can be seen is compared, because its exact alpha part way through the
    // animation is not the point.
    EXPECT_EQ(Selector().incorrectThrowCross->canvasGroup->Alpha() > 0.0F, param.powerCross);
    EXPECT_EQ(Gauge().incorrectThrowCross->canvasGroup->Alpha() > 0.0F, param.precisionCross);

    // When the crosses have gone the needle runs again and the selector stands shown.
    Seconds(1.5);
    // By now 1.7 s have passed since the call. The case that blocked nothing must meet the same
    // checks, so a rejection leaves no trace behind.
    EXPECT_FALSE(Gauge().blockUpdate);
    EXPECT_TRUE(Selector().rootObject->ActiveSelf());
    EXPECT_TRUE(Selector().IsVisible());
    EXPECT_FLOAT_EQ(Selector().circleCanvasGroup->Alpha(), 1.0F);
}

INSTANTIATE_TEST_SUITE_P(Releases, RejectionTest,
                         ::testing::Values(RejectionCase{"NeitherPlaysBoth", false, false, true, true, 2},
                                           RejectionCase{"NoPower", false, true, true, false, 1},
                                           RejectionCase{"NoPrecision", true, false, false, true, 1},
                                           RejectionCase{"BothEnoughPlayNothing", true, true, false, false, 0}),
                         TestSupport::NameField());

TEST_F(ThrowOverlayTest, AFrozenNeedleIgnoresHolds) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    Hold(0.9F);
    // Only the precision is lacking, which is the case that blocks the gauge.
    Pitcher().BlockIncorrectThrow(true, false, false);
    // Read after the block, so ten more holds with the same pull must leave exactly this value.
    const float frozen = Gauge().gaugeFactor;
    for (int frame = 0; frame < 10; ++frame) Hold(0.9F);
    EXPECT_FLOAT_EQ(Gauge().gaugeFactor, frozen);
}

struct PowerCase {
    std::string name;
    bool tutorial;
    float power;
    bool enough;
};

void PrintTo(const PowerCase& param, std::ostream* out) { *out << param.name; }

class EnoughPowerTest : public ThrowOverlayTest, public ::testing::WithParamInterface<PowerCase> {};

// The match's minimum is 0.39 by default; the tutorial's is set to 0.5 here.
TEST_P(EnoughPowerTest, PowerIsEnoughOnlyAboveTheMinimum) {
    if (GetParam().tutorial) TutorialStep("Pitcher", "PitcherPull");
    StartAndChoose();
    auto tutorialConfig = std::make_shared<Game::TutorialConfig>();
    tutorialConfig->MinimumTutorialPowerFactor = 0.5F;
    // Set after the start, so it replaces whatever the view had. It is set in the match cases too:
    // 0.3901 is enough there though it lies below 0.5, which shows that the tutorial's minimum
    // does not count outside a tutorial.
    Pitcher().tutorialConfig = tutorialConfig;
    EXPECT_EQ(Pitcher().IsEnoughPower(GetParam().power), GetParam().enough);
}

// Each minimum is tried at its edge, which is not enough, and 0.0001 above it. The last row lies
// between the two: 0.45 would pass in a match but fails in a tutorial.
INSTANTIATE_TEST_SUITE_P(Minimums, EnoughPowerTest,
                         ::testing::Values(PowerCase{"AtTheMatchMinimum", false, 0.39F, false},
                                           PowerCase{"AboveTheMatchMinimum", false, 0.3901F, true},
                                           PowerCase{"AtTheTutorialMinimum", true, 0.5F, false},
                                           PowerCase{"AboveTheTutorialMinimum", true, 0.5001F, true},
                                           PowerCase{"TheMatchMinimumInATutorial", true, 0.45F, false}),
                         TestSupport::NameField());

TEST_F(ThrowOverlayTest, TheShippedCurvesNarrowTheViewAndShakeWithOverPower) {
    StartAndChoose();
    const auto& gauge = Gauge();
    EXPECT_FLOAT_EQ(gauge.fovCurve.Evaluate(0.0F), 1.0F);
    // The middle point fixes the shape as well as the ends: 0.55 is half of 1.1, and 0.95 is half
    // way from 1 to 0.9.
    EXPECT_NEAR(gauge.fovCurve.Evaluate(0.55F), 0.95F, 1e-4);
    EXPECT_NEAR(gauge.fovCurve.Evaluate(1.1F), 0.9F, 1e-5);
    EXPECT_FLOAT_EQ(gauge.shakeCurve.Evaluate(0.0F), 0.0F);
    // The shake's input runs only from 0 to 0.1, the range of the over-power, and reaches full
    // strength at 0.1.
    EXPECT_NEAR(gauge.shakeCurve.Evaluate(0.05F), 0.5F, 1e-4);
    EXPECT_NEAR(gauge.shakeCurve.Evaluate(0.1F), 1.0F, 1e-5);
    // For these three only a rise towards the middle and a fall after it are required, so their
    // exact values can be retuned.
    for (const auto* curve : {&gauge.gaugeTargetTrCurve, &gauge.gaugeBlinkTrCurve, &gauge.gaugeBlinkAlphaCurve}) {
        EXPECT_GT(curve->Evaluate(0.5F), curve->Evaluate(0.3F));
        EXPECT_GT(curve->Evaluate(0.5F), curve->Evaluate(0.7F));
    }
}

TEST_F(ThrowOverlayTest, TheGaugeGrowsAndRisesWithThePullAndShakesOnlyWhenOverPowered) {
    StartAndChoose();
    window->SetPitcherViewActive(true);
    // The hold that first passes the minimum updates the hidden gauge, then shows it; from the next
    // hold on the shown gauge follows the pull.
    Hold(0.5F);
    ASSERT_TRUE(Gauge().IsVisible());
    Hold(0.5F);
    const auto rest = Gauge().defaultGaugePosition;
    // At a pull of 0.5 the scale is 1.1 + 0.55 = 1.65 and the gauge stands 1 unit above its rest.
    // An unchanged x shows that nothing shakes yet.
    EXPECT_NEAR(Gauge().rootRectTransform->GetTransform().LocalScale().x, 1.1F + 0.5F * 1.1F, 1e-5);
    EXPECT_NEAR(Gauge().rootRectTransform->AnchoredPosition().x, rest.x, 1e-5);
    EXPECT_NEAR(Gauge().rootRectTransform->AnchoredPosition().y, rest.y + 0.5F * 2.0F, 1e-4);

    // Full shake: within 10 UI units of the pulled place.
    float largest = 0.0F;
    for (int frame = 0; frame < 30; ++frame) {
        Hold(1.0F, 0.1F);
        // The pull of 1.0 and the over-power of 0.1 count as 1.1, so the gauge has risen by 2.2
        // units. Taking that off leaves the shake alone.
        const glm::vec2 offset = Gauge().rootRectTransform->AnchoredPosition() - rest - glm::vec2(0.0F, 1.1F * 2.0F);
        EXPECT_LE(glm::length(offset), 10.0F + 1e-3F);
        // A single frame's offset may happen to be near zero, so the largest of 30 frames is what
        // must show a visible shake.
        largest = std::max(largest, glm::length(offset));
    }
    EXPECT_GT(largest, 1.0F);
}

TEST_F(ThrowOverlayTest, ATutorialGaugeDoesNotShake) {
    TutorialStep("Pitcher", "PitcherPosition");
    StartAndChoose();
    window->SetPitcherViewActive(true);
    for (int frame = 0; frame < 10; ++frame) {
        Hold(1.0F, 0.1F);
        // The same hold shakes the gauge outside a tutorial. Only x is compared, since y still
        // rises with the pull, and it is checked after every hold so that no single jolt is
        // missed.
        EXPECT_NEAR(Gauge().rootRectTransform->AnchoredPosition().x, Gauge().defaultGaugePosition.x, 1e-5);
    }
}

}  // namespace
}  // namespace HudTests
