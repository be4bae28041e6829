/*
 * Checks which of the five throw targets a pull offers, how an aim angle shares the light between
 * them, and when a target grows or burns. Opening the pitcher view settles the offer from the ball
 * and the tutorial step, so both must be set before SetPitcherViewActive. UpdateSelection then
 * stores a share and a fire switch on the targets, and scale and particles follow when engine
 * frames run. The parameterised suites hold their expected numbers in tables, one named case per
 * row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/PitcherThrowTypeSelectorView.h"
#include "support/CaseNames.h"

namespace HudTests {
namespace {

// The shipped fan: targets FarLeft, Left, Centre, Right, FarRight at -12, -6, 0, 6, 12.
class ThrowTypesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        StartAndChoose();
    }

    Game::PitcherThrowTypeSelectorView& Selector() { return Pitcher().throwTypeSelectorView; }
    Game::PitcherThrowTypeView& Target(int index) { return *Selector().pitcherThrowTypeViews[index]; }

    // A target counts only if it is marked active and its game object is switched on as well. The
    // indices come out in ascending order, so they can be compared directly with the tables.
    std::vector<int> Offered() {
        std::vector<int> offered;
        for (int i = 0; i < 5; ++i)
            if (Target(i).IsActive() && Target(i).GetGameObject().ActiveSelf()) offered.push_back(i);
        return offered;
    }

    std::vector<float> ImageAlphas() {
        std::vector<float> alphas;
        for (const auto& image : Pitcher().powerSelectorView.aimingImages) alphas.push_back(image->Color().a);
        return alphas;
    }

    // The new configuration describes the heavy ball alone, so it has an effect only while that
    // ball is the chosen one. The selector must have it before the pitcher view opens.
    void BallCanFocus(bool canFocus) {
        auto config = std::make_shared<Game::GameplayBallsConfig>();
        Game::BallParameters heavy;
        heavy.type = Game::BowlingBallType::HEAVY;
        heavy.canFocus = canFocus;
        config->ballParametersList.push_back(heavy);
        Selector().ballsConfig = config;
    }
};

TEST_F(ThrowTypesTest, TheTemplateFansFiveTargetsAndFiveAimingImages) {
    ASSERT_EQ(Selector().pitcherThrowTypeViews.size(), 5U);
    const std::vector<float> angles{-12.0F, -6.0F, 0.0F, 6.0F, 12.0F};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Target(i).positionAngle, angles[i]) << i;
        EXPECT_FALSE(Target(i).doubleSided) << i;
        EXPECT_TRUE(Target(i).parent && Target(i).glowFrame && Target(i).fireParticles && Target(i).buttonCanvasGroup) << i;
        EXPECT_FALSE(Target(i).ballThrowType.empty()) << i;
    }
    EXPECT_EQ(Pitcher().powerSelectorView.aimingImages.size(), 5U);
    ASSERT_TRUE(Selector().GetThrowTypeRect(2));
    // Index 5 is one past the last target and must give an empty result rather than reach outside
    // the list.
    EXPECT_FALSE(Selector().GetThrowTypeRect(5));
}

struct OfferCase {
    std::string name;
    std::string stepId;
    bool canFocus;
    std::vector<int> offered;
    std::vector<float> imageAlphas;
};

// googletest finds this overload through the parameter's namespace and prints the case name.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const OfferCase& param, std::ostream* out) { *out << param.name; }

class OfferTest : public ThrowTypesTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, EachPullOffersTheTargetsOfTheBallAndTheStep) {
    const auto& param = GetParam();
    if (!param.stepId.empty()) TutorialStep("Pitcher", param.stepId);
    BallCanFocus(param.canFocus);
    window->SetPitcherViewActive(true);
    EXPECT_EQ(Offered(), param.offered);
    EXPECT_EQ(ImageAlphas(), param.imageAlphas);
}

// A tutorial step outranks the ball: the arc step offers target 1 although a focusing ball would
// offer 2. The images do not follow the order of the targets, since the centre alone lights image
// 0 and the left target alone lights image 2.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTest,
    ::testing::Values(OfferCase{"ABallOffersTheCentreAndItsNeighbours", "", false, {1, 2, 3}, {1, 1, 1, 0, 0}},
                      OfferCase{"AFocusingBallOffersTheCentreAlone", "", true, {2}, {1, 0, 0, 0, 0}},
                      OfferCase{"ThePullStepOffersTheCentre", "PitcherPull", false, {2}, {1, 0, 0, 0, 0}},
                      OfferCase{"TheAccuratePullStepOffersTheCentre", "PitcherPullAccuracy", false, {2}, {1, 0, 0, 0, 0}},
                      OfferCase{"TheArcStepOffersTheLeftTarget", "PitcherArc", true, {1}, {0, 0, 1, 0, 0}},
                      OfferCase{"AnotherStepGoesByTheBall", "PitcherRotation", false, {1, 2, 3}, {1, 1, 1, 0, 0}}),
    TestSupport::NameField());

struct SelectionCase {
    std::string name;
    float aim;
    float power;
    float overPower;
    // Selections of Left, Centre and Right, and which burn.
    std::vector<float> selections;
    std::vector<bool> fire;
};

void PrintTo(const SelectionCase& param, std::ostream* out) { *out << param.name; }

class SelectionTest : public ThrowTypesTest, public ::testing::WithParamInterface<SelectionCase> {};

// The aim is shared between its two neighbours by distance. At 1.5, between 0 and 6, the centre
// gets 4.5 / 6 = 0.75 and the right target 0.25, and with a power of 0.5 the centre's factor is
// 0.375. Beyond the last offered target, as at 10, that target gets everything.
TEST_P(SelectionTest, TheAimLightsTheNearestTargetsInProportion) {
    const auto& param = GetParam();
    window->SetPitcherViewActive(true);
    Selector().UpdateSelection(param.power, param.aim, param.overPower);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Target(i + 1).cSel, param.selections[i], 1e-5) << i;
        EXPECT_NEAR(Target(i + 1).GetThrowTypeFactor(), param.selections[i] * param.power, 1e-5) << i;
        EXPECT_EQ(Target(i + 1).overPowerSwitch, param.fire[i]) << i;
    }
}

// Fire needs a pull above 0.969, that value itself not included, or some over-power. It then goes
// to the dominant target only: at 1.5 the centre burns and the right one does not, and with an
// even split neither burns, even at full power.
INSTANTIATE_TEST_SUITE_P(
    Aims, SelectionTest,
    ::testing::Values(SelectionCase{"OnTheCentre", 0.0F, 0.5F, 0.0F, {0, 1, 0}, {false, false, false}},
                      SelectionCase{"HalfwayRight", 3.0F, 1.0F, 0.5F, {0, 0.5F, 0.5F}, {false, false, false}},
                      SelectionCase{"HalfwayLeft", -3.0F, 1.0F, 0.0F, {0.5F, 0.5F, 0}, {false, false, false}},
                      SelectionCase{"AQuarterRight", 1.5F, 0.5F, 0.0F, {0, 0.75F, 0.25F}, {false, false, false}},
                      SelectionCase{"PastTheLastOffered", 10.0F, 0.5F, 0.0F, {0, 0, 1}, {false, false, false}},
                      SelectionCase{"AtTheFirePull", 0.0F, 0.969F, 0.0F, {0, 1, 0}, {false, false, false}},
                      SelectionCase{"PastTheFirePull", 0.0F, 0.97F, 0.0F, {0, 1, 0}, {false, true, false}},
                      SelectionCase{"OverPowered", 1.5F, 0.5F, 0.01F, {0, 0.75F, 0.25F}, {false, true, false}}),
    TestSupport::NameField());

struct DoubleSidedCase {
    std::string name;
    bool doubleSided;
    float right;
    float centre;
};

void PrintTo(const DoubleSidedCase& param, std::ostream* out) { *out << param.name; }

class DoubleSidedTest : public ThrowTypesTest, public ::testing::WithParamInterface<DoubleSidedCase> {};

// The centre and the right target (6) alone, the aim at -5: a double-sided right target also
// stands at -6, which is nearer.
TEST_P(DoubleSidedTest, ADoubleSidedTargetAlsoStandsAtItsMirror) {
    Target(3).doubleSided = GetParam().doubleSided;
    window->SetPitcherViewActive(true);
    // This has to come after the view is opened, since opening it offers the left target again.
    // Left out, the aim at -5 falls between the centre, 5 away, and the mirror at -6, 1 away,
    // which gives shares of 1/6 and 5/6. Without the mirror the centre is the last target on that
    // side and takes it all.
    Target(1).SetActive(false);
    Selector().UpdateSelection(1.0F, -5.0F, 0.0F);
    EXPECT_NEAR(Target(3).cSel, GetParam().right, 1e-5);
    EXPECT_NEAR(Target(2).cSel, GetParam().centre, 1e-5);
    EXPECT_EQ(Target(3).IsLeftSided(-5.0F), GetParam().doubleSided);
}

INSTANTIATE_TEST_SUITE_P(Sides, DoubleSidedTest,
                         ::testing::Values(DoubleSidedCase{"OneSided", false, 0.0F, 1.0F},
                                           DoubleSidedCase{"DoubleSided", true, 5.0F / 6.0F, 1.0F / 6.0F}),
                         TestSupport::NameField());

TEST_F(ThrowTypesTest, OnlyAnAimStrictlyBetweenItsAnglesChecksTheMirror) {
    auto& right = Target(3);
    right.doubleSided = true;
    EXPECT_TRUE(right.ShouldCheckDoubleSided(0.0F));
    EXPECT_TRUE(right.ShouldCheckDoubleSided(-5.9F));
    EXPECT_FALSE(right.ShouldCheckDoubleSided(6.0F));
    EXPECT_FALSE(right.ShouldCheckDoubleSided(-6.0F));
    // The flag selects the angle to measure from: the mirror at -6 is 1 away from -5, the target's
    // own angle at 6 is 11 away.
    EXPECT_FLOAT_EQ(right.GetAngleDistance(-5.0F, true), 1.0F);
    EXPECT_FLOAT_EQ(right.GetAngleDistance(-5.0F, false), 11.0F);
}

TEST_F(ThrowTypesTest, ALitTargetGrowsAndPulsesAndAnUnlitOneRestsSmall) {
    window->SetPitcherViewActive(true);
    Selector().UpdateSelection(1.0F, 0.0F, 0.0F);
    // The starting values lie outside any expected scale, so the first frame replaces both. As
    // that frame counts too, the lit target must be within its pulse from the start, between 1.2 *
    // 0.95 = 1.14 and 1.2 * 1.05 = 1.26.
    float smallest = 10.0F;
    float largest = 0.0F;
    for (int frame = 0; frame < 60; ++frame) {
        Engine::PlayerLoop::RunFrames(1);
        smallest = std::min(smallest, Target(2).parent->LocalScale().x);
        largest = std::max(largest, Target(2).parent->LocalScale().x);
        EXPECT_FLOAT_EQ(Target(1).parent->LocalScale().x, 0.8F);
    }
    // 1.2 with a pulse of 5 %.
    EXPECT_NEAR(largest, 1.26F, 1e-3);
    EXPECT_NEAR(smallest, 1.14F, 1e-3);
    // A full pull passes 0.969 of full power, so the lit target burns even without over-power.
    EXPECT_TRUE(Target(2).fireParticles->IsPlaying());
    EXPECT_FALSE(Target(1).fireParticles->IsPlaying());
}

TEST_F(ThrowTypesTest, AnOverPoweredTargetBurnsUntilThePullEases) {
    window->SetPitcherViewActive(true);
    Selector().UpdateSelection(1.0F, 0.0F, 0.05F);
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_TRUE(Target(2).fireParticles->IsPlaying());
    EXPECT_FALSE(Target(1).fireParticles->IsPlaying());
    Selector().UpdateSelection(0.5F, 0.0F, 0.0F);
    // UpdateSelection only stores the new state, and the particles follow on the next frame. At
    // half power without over-power neither reason to burn is left, so the fire must go out.
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_FALSE(Target(2).fireParticles->IsPlaying());
}

}  // namespace
}  // namespace HudTests
