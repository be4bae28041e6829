/*
 * Checks that a ball's visible model turns to match how far it has moved, both stepped directly
 * and driven by the frame loop. The fixture feeds a spline follower a straight path and only then
 * initializes the rotator with it. Tests pick the motion mode through the spline controller and
 * the body's kinematic flag, move the model and compare its quaternion with one built by Turn. The
 * rotator keeps lastPos between steps, so each measurement sets it before moving the model.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/simulation/balls/BallTestTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace {

using Engine::Ref;
using Game::BallAutoRotator;

constexpr float Radius = 0.108F;
// Arc length over radius gives radians while Turn takes degrees: 0.02 / 0.108 is about 0.185 rad,
// or 10.6 degrees for a full roll.
constexpr float DegreesPerRadian = 57.29578F;

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// For unit quaternions the dot product is the cosine of half the angle between the rotations, so
// 1e-6 admits a difference of about 0.16 degrees.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const std::string& what) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0F, 1e-6F) << what;
}

// The shipped heavy ball with its rotator initialized against the shipped spline follower on a
// straight 10 m path down the lane, rotDist (3, 15) and the default ball parameters (roll
// 0.015..0.5, side 0..15 degrees).
class BallAutoRotatorTest : public SimulationTests::TemplateTypesTest<&SimulationTests::RegisterBallTestTypes> {
protected:
    void SetUp() override {
        TemplateTypesTest::SetUp();
        ball = Instantiate("Bundles/Balls/TypeBase/DefaultHeavy_Ball_Controller")->GetComponent<Game::BowlingBallBase>();
        ASSERT_TRUE(ball && ball->autoRotator && ball->model);
        follow = Instantiate("Game/SplineFollowController")->GetComponent<Game::SplineFollowController>();
        ASSERT_TRUE(follow && follow->follower);
        auto spline = Engine::GameObject::Create("Path")->AddComponent<Engine::Spline>();
        std::vector<Engine::SplinePoint> points(2);
        points[0].position = {0.0F, Radius, 0.0F};
        points[1].position = {0.0F, Radius, 10.0F};
        spline->SetPoints(points);
        follow->Feed(spline, 1.0F, {});
        rotator = ball->autoRotator;
        // The no-op deleter gives the rotator a shared pointer that owns nothing. The component
        // belongs to its GameObject, and a default deleter would delete it a second time.
        rotator->Initialize(ball, ball->ballSplineController, std::shared_ptr<Game::SplineFollowController>(follow.Get(), [](auto*) {}),
                            {3.0F, 15.0F});
    }

    static Ref<Engine::GameObject> Instantiate(const std::string& path) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value) : Ref<Engine::GameObject>{};
    }

    // The model at `from`, its rotation reset, then moved to `to` and stepped once.
    glm::quat StepFrom(const glm::vec3& from, const glm::vec3& to) {
        ball->model->SetPosition(from);
        ball->model->SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        // Setting lastPos by hand makes the step see exactly `to` minus `from`. Without it the
        // displacement would include the jump from where the previous case ended.
        rotator->lastPos = from;
        ball->model->SetPosition(to);
        rotator->Step();
        EXPECT_EQ(rotator->lastPos, to);
        return ball->model->Rotation();
    }

    Ref<Game::BowlingBallBase> ball;
    Ref<Game::SplineFollowController> follow;
    Ref<BallAutoRotator> rotator;
};

// The expected axis is world up crossed with the motion, so +z turns about +x and +x about -z.
TEST_F(BallAutoRotatorTest, TheModelRollsWithItsMotion) {
    struct Case {
        const char* name;
        bool ridesPath;
        bool kinematic;
        glm::vec3 from;
        glm::vec3 motion;
        float mult;  // of the full rolling angle
        glm::vec3 axis;
    };
    const float d = 0.02F;
    // For a free ball the factor runs from 0.015 at z 3 to 0.5 at z 15 and is held at both ends.
    // The middle case ends at z 9: (9 - 3) / 12 = 0.5, so 0.015 + 0.5 * 0.485 = 0.2575.
    const std::array cases = {
        // Rolling to a spot: the full angle, whatever the distance down the lane.
        Case{"to_a_spot_forward", false, true, {0.0F, Radius, 0.4F}, {0.0F, 0.0F, d}, 1.0F, {1.0F, 0.0F, 0.0F}},
        Case{"to_a_spot_backward", false, true, {0.0F, Radius, 1.0F}, {0.0F, 0.0F, -d}, 1.0F, {-1.0F, 0.0F, 0.0F}},
        Case{"to_a_spot_sideways", false, true, {0.0F, Radius, 1.0F}, {d, 0.0F, 0.0F}, 1.0F, {0.0F, 0.0F, -1.0F}},
        // Free on the lane: slow near the line, full further down.
        Case{"free_before_the_range", false, false, {0.0F, Radius, 1.0F}, {0.0F, 0.0F, d}, 0.015F, {1.0F, 0.0F, 0.0F}},
        Case{"free_in_the_middle", false, false, {0.0F, Radius, 9.0F - d}, {0.0F, 0.0F, d}, 0.2575F, {1.0F, 0.0F, 0.0F}},
        Case{"free_past_the_range", false, false, {0.0F, Radius, 16.0F}, {0.0F, 0.0F, d}, 0.5F, {1.0F, 0.0F, 0.0F}},
    };
    for (const auto& c : cases) {
        ball->ballSplineController->SetCanFollowSpline(c.ridesPath);
        // With the path off, the kinematic flag selects the rule: a kinematic body gets the full
        // angle, a free one the angle scaled by distance.
        ball->rb->SetIsKinematic(c.kinematic);
        const glm::quat rotation = StepFrom(c.from, c.from + c.motion);
        ExpectSameRotation(rotation, Turn(d / Radius * DegreesPerRadian * c.mult, c.axis), c.name);
    }
}

TEST_F(BallAutoRotatorTest, AnUnmovedOrUpwardMovedModelDoesNotTurn) {
    ball->ballSplineController->SetCanFollowSpline(true);
    // Half of the 15 degree maximum leaves a side rotation of 7.5, so the unmoved case also shows
    // that the spin needs motion to act.
    rotator->SetRotMult(0.5F, 1.0F);
    ExpectSameRotation(StepFrom({0.0F, Radius, 5.0F}, {0.0F, Radius, 5.0F}), glm::quat(1.0F, 0.0F, 0.0F, 0.0F), "unmoved");
    // Straight up has no rolling axis.
    ball->ballSplineController->SetCanFollowSpline(false);
    // Up crossed with up is the zero vector, and normalizing that would put NaN into the model's
    // rotation.
    ExpectSameRotation(StepFrom({0.0F, Radius, 5.0F}, {0.0F, 0.3F, 5.0F}), glm::quat(1.0F, 0.0F, 0.0F, 0.0F), "lifted");
}

TEST_F(BallAutoRotatorTest, OnThePathTheModelAlsoSpinsSidewaysLessAndLessAlongIt) {
    ball->ballSplineController->SetCanFollowSpline(true);
    rotator->SetRotMult(-0.25F, 1.0F);
    ASSERT_FLOAT_EQ(rotator->rotSide, -3.75F);
    const float d = 0.02F;
    const glm::vec3 from{0.0F, Radius, 9.0F - d};
    const glm::quat roll = Turn(d / Radius * DegreesPerRadian * 0.2575F, {1.0F, 0.0F, 0.0F});
    // The side spin fades linearly with progress: -3.75 degrees at the start, -0.9375 at 0.75,
    // none at the end. The roll stays the same because it depends on the position, which is equal
    // in each pass.
    for (const double percent : {0.0, 0.75, 1.0}) {
        follow->follower->SetPercent(percent);
        ASSERT_DOUBLE_EQ(follow->GetPercent(), percent);
        const glm::quat rotation = StepFrom(from, from + glm::vec3(0.0F, 0.0F, d));
        // Rolled first, then spun about the world's down axis (the motion crossed with -x).
        const float spin = -3.75F * (1.0F - static_cast<float>(percent));
        // A quaternion product applies its right operand first; swapping the factors would tilt
        // the spin axis by the roll.
        ExpectSameRotation(rotation, Turn(spin, {0.0F, -1.0F, 0.0F}) * roll, "percent " + std::to_string(percent));
    }
}

TEST_F(BallAutoRotatorTest, TheSideSpinGrowsWithThePathsBendUpToTheBallsMaximum) {
    struct Case {
        const char* name;
        float pointsDif;
        float arenaMaxDif;
        float rotSide;
    };
    const std::array cases = {Case{"straight", 0.0F, 1.0F, 0.0F},     Case{"right_quarter", 0.25F, 1.0F, 3.75F},
                              Case{"left_half", -0.5F, 1.0F, -7.5F},   Case{"beyond_the_lane", 2.0F, 1.0F, 15.0F},
                              Case{"far_left", -3.0F, 1.0F, -15.0F}};
    for (const auto& c : cases) {
        // The limit holds for both signs: 2.0 would give 30 degrees and stops at 15, -3.0 would
        // give -45 and stops at -15.
        rotator->SetRotMult(c.pointsDif, c.arenaMaxDif);
        EXPECT_FLOAT_EQ(rotator->rotSide, c.rotSide) << c.name;
    }
}

TEST_F(BallAutoRotatorTest, TheRotatorTurnsTheModelEveryFrameOnlyWhileEnabled) {
    ball->ballSplineController->SetCanFollowSpline(false);
    rotator->SetEnabled(false);
    rotator->lastPos = ball->model->Position();
    ball->model->SetPosition(ball->model->Position() + glm::vec3(0.0F, 0.0F, 0.05F));
    Engine::PlayerLoop::RunFrames(1);
    ExpectSameRotation(ball->model->Rotation(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F), "disabled");
    rotator->SetEnabled(true);
    // The model is not moved again: the 0.05 left between lastPos and its position while disabled
    // turns it now. A full roll would be 0.05 / 0.108, about 0.46 rad, well over the 0.1 bound.
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_GT(std::abs(glm::angle(ball->model->Rotation())), 0.1F);
}

}  // namespace
