/*
 * Checks how much of a spline a tube covers, given a clip range in percent, without drawing
 * anything. The tube takes the spline found on its own game object, and the covered length follows
 * from that spline and the clip range.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace {

using Engine::SplinePoint;

class SplineTubeRendererTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

TEST_F(SplineTubeRendererTest, ClipKeepsThePartOfTheLineItCovers) {
    auto line = Engine::GameObject::Create("Line");
    auto spline = line->AddComponent<Engine::Spline>();
    spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 1}), SplinePoint({0, 0, 2}), SplinePoint({0, 0, 3})});
    auto tube = line->AddComponent<Engine::SplineTubeRenderer>();
    ASSERT_EQ(tube->GetSpline(), spline) << "the spline on its own object";
    // Before any clip is set the whole spline is covered.
    EXPECT_DOUBLE_EQ(tube->CoveredLength(), spline->Length());

    // Clipped where an aiming line first leaves the lane: at sample 10 of 90.
    tube->SetClipTo(10.0 / 90.0);
    EXPECT_DOUBLE_EQ(tube->ClipTo(), 10.0 / 90.0);
    // The points are evenly spaced on a straight line, so here a share of percent is the same
    // share of length: a ninth of 3 is about 0.333.
    EXPECT_NEAR(tube->CoveredLength(), 3.0 * 10.0 / 90.0, 1e-5);

    tube->SetClipRange(-1.0, 4.0);
    EXPECT_DOUBLE_EQ(tube->ClipFrom(), 0.0);
    EXPECT_DOUBLE_EQ(tube->ClipTo(), 1.0);
    // Unlike values outside 0 to 1, which are clamped, a reversed range is accepted; it must yield
    // zero, not the negative length that 0.2 - 0.7 would suggest.
    tube->SetClipRange(0.7, 0.2);
    EXPECT_DOUBLE_EQ(tube->CoveredLength(), 0.0) << "nothing is covered while the end is not beyond the start";

    EXPECT_THROW(tube->SetClipTo(std::nan("")), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(tube->SetSize(-0.1f), Halvoran::ArgumentOutOfRangeException);
}

// A missing spline is a valid state: the length is zero and nothing throws.
TEST_F(SplineTubeRendererTest, TubeWithoutSplineCoversNothing) {
    auto tube = Engine::GameObject::Create("Line")->AddComponent<Engine::SplineTubeRenderer>();
    EXPECT_FALSE(tube->GetSpline());
    EXPECT_DOUBLE_EQ(tube->CoveredLength(), 0.0);
}

}  // namespace
