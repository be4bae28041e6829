/*
 * Evaluates animation curves in a table of cases, each building a curve from its keys and reading
 * one time. Between two keys the expected values follow a cubic Hermite segment; outside the keys
 * the nearest key's value holds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "support/CaseNames.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// An infinite tangent turns a segment into a step: the start value holds until the end key's time
// is reached.
constexpr float Step = std::numeric_limits<float>::infinity();

struct CurveCase {
    std::string name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class AnimationCurveEvaluateTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveEvaluateTest, GivesTheValueAtTheTime) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve{c.keys}.Evaluate(c.time), c.expected, 1e-5F);
}

// A key lists time, value, in tangent and out tangent. With flat tangents the curve is 3t² - 2t³,
// so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
const std::vector<Keyframe> easeInOut = {{0, 0, 0, 0}, {1, 1, 0, 0}};
const std::vector<Keyframe> hill = {{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}};

// Tangents are slopes, so their effect grows with the segment length: an out tangent of 1 adds
// 0.125 halfway through a segment of length 1 and 0.25 in one of length 2. An in tangent of 1
// pulls the middle down by 0.125.
INSTANTIATE_TEST_SUITE_P(
    Curves, AnimationCurveEvaluateTest,
    ::testing::Values(
        CurveCase{"no keys give zero", {}, 0.5F, 0.0F},
        CurveCase{"one key holds everywhere", {{2, 4, 1, 1}}, -3.0F, 4.0F},
        CurveCase{"flat tangents ease in a quarter", easeInOut, 0.25F, 0.15625F},
        CurveCase{"flat tangents pass the middle", easeInOut, 0.5F, 0.5F},
        CurveCase{"slope tangents follow a line", {{0, 0, 2, 2}, {2, 4, 2, 2}}, 1.5F, 3.0F},
        CurveCase{"out tangent lifts a flat segment", {{0, 0, 0, 1}, {1, 0, 0, 0}}, 0.5F, 0.125F},
        CurveCase{"tangents scale with the segment length", {{0, 0, 0, 1}, {2, 0, 0, 0}}, 1.0F, 0.25F},
        CurveCase{"in tangent pulls the end of a segment", {{0, 0, 0, 0}, {1, 0, 1, 0}}, 0.5F, -0.125F},
        CurveCase{"a middle key is met exactly", hill, 1.0F, 2.0F},
        CurveCase{"the second segment of three keys", hill, 1.5F, 1.0F},
        CurveCase{"before the first key holds its value", {{1, 3, 0, 5}, {2, 7, 5, 0}}, 0.0F, 3.0F},
        CurveCase{"after the last key holds its value", {{1, 3, 0, 5}, {2, 7, 5, 0}}, 5.0F, 7.0F},
        CurveCase{"keys out of time order", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25F, 0.15625F},
        CurveCase{"an infinite out tangent steps", {{0, 1, 0, Step}, {1, 5, 0, 0}}, 0.9F, 1.0F},
        CurveCase{"a stepped segment reaches its end key", {{0, 1, 0, Step}, {1, 5, 0, 0}}, 1.0F, 5.0F},
        CurveCase{"a NaN time gives the first value", easeInOut, std::numeric_limits<float>::quiet_NaN(), 0.0F}),
    TestSupport::NameField{});

}  // namespace
