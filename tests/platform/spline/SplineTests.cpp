/*
 * Checks the spline as a curve: that it passes through its control points, how values blend
 * between them, and how percent and distance convert into each other. Percent is shared out evenly
 * per segment, whatever the segment's length, whereas distance is measured along the curve, and
 * many tests use uneven spans to keep the two apart. Splines are built on a fresh game object and
 * given their points in one call, and the player loop is reset around each test. The remaining
 * tests fix the edge cases: no points, one point, values out of range and a point changed later.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/spline/Spline.h"

namespace {

using Engine::Spline;
using Engine::SplinePoint;

// Gives every point the same size of 0.1, for tests in which only the positions matter.
std::vector<SplinePoint> Through(const std::vector<glm::vec3>& positions) {
    std::vector<SplinePoint> points;
    for (const auto& position : positions) points.emplace_back(position, 0.1f);
    return points;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Engine::Ref<Spline> Make(const std::vector<glm::vec3>& positions) {
        auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
        spline->SetPoints(Through(positions));
        return spline;
    }
};

struct PointsCase {
    std::string name;
    std::vector<glm::vec3> positions;
};

class SplineThroughPointsTest : public SplineTest, public ::testing::WithParamInterface<PointsCase> {};

// Point i of n lies at i / (n - 1), so the second of five points is at 0.25 even when its segment
// is much shorter than the others. The cases need at least two points, since one would divide zero
// by zero.
TEST_P(SplineThroughPointsTest, EachControlPointSitsAtAnEvenShareOfPercent) {
    auto spline = Make(GetParam().positions);
    const auto& positions = GetParam().positions;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const double percent = static_cast<double>(i) / static_cast<double>(positions.size() - 1);
        EXPECT_DOUBLE_EQ(spline->PointPercent(i), percent);
        ExpectNear(spline->EvaluatePosition(percent), positions[i]);
    }
    EXPECT_DOUBLE_EQ(spline->PointPercent(positions.size() + 3), 1.0) << "an index past the last point is the end";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplineThroughPointsTest,
                         ::testing::Values(PointsCase{"TwoPoints", {{0, 0, 0}, {1, 0, 10}}},
                                           PointsCase{"ThreePointsOfUnevenSpans", {{0, 0, 0}, {0.4f, 0, 1}, {-1, 0, 18}}},
                                           PointsCase{"FivePointsWithHeight", {{0, 0, 0}, {1, 1, 2}, {2, 0, 3}, {0, 2, 7}, {5, 0, 9}}}),
                         [](const auto& each) { return each.param.name; });

TEST_F(SplineTest, InnerSegmentFollowsTheCatmullRomWeights) {
    const glm::vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 1}, p3{4, 0, 5};
    // Four points make three segments, so percent 0.5 is 1.5 segments along: the middle of p1 to
    // p2, where all four points carry weight. The expected position is (2, 2.25, 0.25); for x that
    // is (0 + 9 + 27 - 4) / 16 = 2.
    auto spline = Make({p0, p1, p2, p3});
    // Halfway along a uniform Catmull-Rom segment the weights are -1, 9, 9, -1 sixteenths.
    ExpectNear(spline->EvaluatePosition(0.5), (-p0 + 9.0f * p1 + 9.0f * p2 - p3) / 16.0f);
}

TEST_F(SplineTest, EndSegmentsLeaveTheEndsStraightOn) {
    // Evenly spaced points on a line give a curve that runs along it at an even pace.
    auto spline = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    // The first two samples fall in the first segment and 0.9 falls in the last, where a
    // neighbouring point is missing on one side. A poor substitute for that neighbour would bend
    // the pace there, so that 0.05 would no longer give z = 0.15.
    for (double percent : {0.05, 0.2, 0.5, 0.9}) ExpectNear(spline->EvaluatePosition(percent), {0, 0, 3 * percent});
    EXPECT_NEAR(spline->Length(), 3.0, 1e-5);
    ExpectNear(spline->Evaluate(0.0).forward, {0, 0, 1});
    ExpectNear(spline->Evaluate(1.0).forward, {0, 0, 1});
}

TEST_F(SplineTest, PointValuesBlendAlongEachSegment) {
    auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
    SplinePoint a({0, 0, 0}, 0.1f), b({0, 0, 4}, 0.5f);
    a.color = {1, 0, 0, 1};
    b.color = {0, 0, 1, 0};
    a.normal = {0, 1, 0};
    b.normal = {1, 0, 0};
    spline->SetPoints({a, b});

    // A quarter of the way, size is 0.1 + 0.25 * 0.4 = 0.2 and red falls from 1 to 0.75. The
    // blended normal (0.25, 0.75, 0) is shorter than 1, so it must be normalised again.
    const auto sample = spline->Evaluate(0.25);
    EXPECT_FLOAT_EQ(sample.size, 0.2f);
    EXPECT_FLOAT_EQ(sample.color.r, 0.75f);
    EXPECT_FLOAT_EQ(sample.color.b, 0.25f);
    EXPECT_FLOAT_EQ(sample.color.a, 0.75f);
    ExpectNear(sample.normal, glm::normalize(glm::vec3(0.25f, 0.75f, 0)));
    EXPECT_DOUBLE_EQ(sample.percent, 0.25);
}

TEST_F(SplineTest, DistancesAndPercentsAreEachOthersInverse) {
    auto spline = Make({{0, 0, 0}, {0.3f, 0, 0.5f}, {-2, 0, 9}, {1, 0, 18}});
    const double length = spline->Length();
    // The ends are 18 apart in z alone, so a curve that also swings sideways has to be longer.
    ASSERT_GT(length, 18.0);
    for (double distance : {0.0, 0.2, 1.7, 6.0, 12.5, length}) {
        const double percent = spline->PercentAtDistance(distance);
        EXPECT_NEAR(spline->DistanceAt(percent), distance, 1e-9) << distance;
    }
    // Distances off either end stop at that end, and Travel does the same in both directions:
    // going a whole length back or forward from the middle gives exactly 0 or 1.
    EXPECT_DOUBLE_EQ(spline->PercentAtDistance(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(spline->PercentAtDistance(length + 1.0), 1.0);
    EXPECT_DOUBLE_EQ(spline->Travel(0.5, -length), 0.0);
    EXPECT_DOUBLE_EQ(spline->Travel(0.5, length), 1.0);
}

TEST_F(SplineTest, EqualDistancesCoverEqualGroundAcrossShortAndLongSegments) {
    // The first segment is a third of the second: percent is even per segment, distance is not.
    auto spline = Make({{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 4}});
    double percent = 0.0;
    glm::vec3 previous = spline->EvaluatePosition(0.0);
    std::vector<float> chords;
    // The cap of 200 ends the loop if Travel stops making progress. The curve is a little over 4
    // long, so about 42 steps of 0.1 should do.
    while (percent < 1.0 && chords.size() < 200) {
        percent = spline->Travel(percent, 0.1);
        const glm::vec3 at = spline->EvaluatePosition(percent);
        chords.push_back(glm::length(at - previous));
        previous = at;
    }
    ASSERT_GT(chords.size(), 30u);
    EXPECT_LT(spline->DistanceAt(0.5), 0.3 * spline->Length()) << "the second point is half way by percent only";
    chords.pop_back();  // the last step stops at the end
    // A chord is slightly shorter than the arc it spans, which the tolerance has to allow for
    // where the curve bends.
    for (std::size_t i = 0; i < chords.size(); ++i) EXPECT_NEAR(chords[i], 0.1f, 2e-3f) << "step " << i;
    // After the pop, n full steps remain and the dropped one covered at most 0.1, so the length
    // lies between 0.1 * n and 0.1 * (n + 1).
    EXPECT_NEAR(spline->Length(), 0.1 * static_cast<double>(chords.size() + 1), 0.1);
}

// Without points the curve yields the origin and a zero direction instead of throwing, so callers
// must not assume that forward has unit length. With one point, each percent gives that point and
// any positive distance is already the end, which is why a follower on such a path arrives in its
// first step.
TEST_F(SplineTest, EmptyAndSinglePointSplinesStandStill) {
    auto spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
    EXPECT_EQ(spline->EvaluatePosition(0.7), glm::vec3(0.0f));
    EXPECT_EQ(spline->Evaluate(0.7).forward, glm::vec3(0.0f));
    EXPECT_DOUBLE_EQ(spline->Length(), 0.0);

    spline->SetPoints(Through({{2, 0, 3}}));
    EXPECT_EQ(spline->EvaluatePosition(0.0), glm::vec3(2, 0, 3));
    EXPECT_EQ(spline->EvaluatePosition(1.0), glm::vec3(2, 0, 3));
    EXPECT_DOUBLE_EQ(spline->Length(), 0.0);
    EXPECT_DOUBLE_EQ(spline->PercentAtDistance(0.5), 1.0) << "any way forward is the end";
}

// Finite percents are clamped, but NaN and infinity throw. Index 3 is the first one past three
// points, and both reading and writing it throw, unlike PointPercent, which treats such an index
// as the end.
TEST_F(SplineTest, PercentsOutsideTheCurveAreItsEndsAndBadNumbersAreRefused) {
    auto spline = Make({{0, 0, 0}, {0, 0, 1}, {1, 0, 3}});
    EXPECT_EQ(spline->EvaluatePosition(-0.5), spline->EvaluatePosition(0.0));
    EXPECT_EQ(spline->EvaluatePosition(1.5), spline->EvaluatePosition(1.0));
    EXPECT_THROW((void)spline->Evaluate(std::nan("")), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW((void)spline->PercentAtDistance(INFINITY), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW((void)spline->Point(3), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(spline->SetPoint(3, SplinePoint{}), Halvoran::ArgumentOutOfRangeException);
}

TEST_F(SplineTest, ChangingOnePointRebuildsTheLengths) {
    auto spline = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    // The path grows from 2 to 5 units. Lengths kept from the first SetPoints would still report
    // about 2 and fail the bound of 4.9.
    spline->SetPoint(2, SplinePoint({0, 0, 5}, 0.1f));
    EXPECT_GT(spline->Length(), 4.9);
    ExpectNear(spline->EvaluatePosition(1.0), {0, 0, 5});
}

}  // namespace
