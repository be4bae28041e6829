/*
 * Checks the easing curves first as plain functions from progress to eased value, then through
 * tweens that apply them over time. Sampled values pin down the shape of each curve, a sweep
 * checks the ends of all of them, and a table checks how numeric ids turn into curves. The tween
 * tests advance the clock by hand and compare the animated value, so they also show what happens
 * when no curve is chosen or a key-framed one is used.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTest.h"

using namespace Engine::Tweening;

namespace {

// The name becomes part of the test's name, so it must be unique in the list and made of letters
// and digits, as GoogleTest requires.
struct EaseCase {
    std::string name;
    Ease ease;
    float t;
    float expected;
};

class EaseSampleTests : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseSampleTests, GivesTheCurvesValueAtTheSamplePoint) {
    const auto& c = GetParam();
    EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-5f);
}

// Many values check each other. An In curve mirrors its Out curve, so InBounce at a half is 1 -
// 0.765625 = 0.234375, and an InOut curve at a quarter is usually half the In curve at a half:
// 0.234375 / 2 = 0.1171875. InOutBack and InOutElastic do not follow that second rule. Back and
// elastic results may leave 0 to 1; it is the progress going in that is clamped, as the last two
// cases show.
INSTANTIATE_TEST_SUITE_P(
    Samples, EaseSampleTests,
    ::testing::Values(EaseCase{"LinearQuarter", Ease::Linear, 0.25f, 0.25f},
                      EaseCase{"InSineHalf", Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{"OutSineHalf", Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{"InOutSineQuarter", Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{"InQuadHalf", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"OutQuadHalf", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"InOutQuadQuarter", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InOutQuadThreeQuarters", Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{"InCubicHalf", Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{"OutCubicHalf", Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{"InOutCubicQuarter", Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{"InQuartHalf", Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{"OutQuartHalf", Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{"InOutQuartThreeQuarters", Ease::InOutQuart, 0.75f, 0.96875f},
                      EaseCase{"InQuintHalf", Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{"OutQuintHalf", Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{"InOutQuintQuarter", Ease::InOutQuint, 0.25f, 0.015625f},
                      EaseCase{"OutBackOvershootsAtHalf", Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{"OutElasticHalf", Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{"OutBounceHalf", Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{"OutBounceFirstTouch", Ease::OutBounce, 1.0f / 2.75f, 1.0f},
                      EaseCase{"InBounceHalf", Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{"InExpoHalf", Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{"OutExpoHalf", Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{"InOutExpoQuarter", Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{"InCircHalf", Ease::InCirc, 0.5f, 0.1339746f},
                      EaseCase{"OutCircHalf", Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{"InOutCircQuarter", Ease::InOutCirc, 0.25f, 0.0669873f},
                      EaseCase{"InElasticHalf", Ease::InElastic, 0.5f, -0.015625f},
                      EaseCase{"InOutElasticQuarter", Ease::InOutElastic, 0.25f, 0.0119694f},
                      EaseCase{"InBackDipsAtHalf", Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{"InOutBackQuarter", Ease::InOutBack, 0.25f, -0.0996818f},
                      EaseCase{"InOutBounceQuarter", Ease::InOutBounce, 0.25f, 0.1171875f},
                      EaseCase{"ProgressPastTheEndIsClamped", Ease::InQuad, 1.5f, 1.0f},
                      EaseCase{"ProgressBeforeTheStartIsClamped", Ease::OutBack, -0.5f, 0.0f}),
    [](const auto& each) { return each.param.name; });

TEST(EaseTests, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the curves must keep consecutive values with Linear first and
    // InOutBounce last; a curve added outside that span would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseProgress(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseProgress(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

// Ids 1 to 31 stand for curves, sampled here across the families. Zero, negative numbers and 32,
// the first id past the end, fall back to the default instead of failing.
TEST(EaseTests, AuthoredIdsNameTheLibrarysCurvesAndUnknownIdsTakeTheDefault) {
    struct IdCase {
        std::int32_t id;
        Ease ease;
    };
    const IdCase cases[] = {{1, Ease::Linear},    {4, Ease::InOutSine},    {5, Ease::InQuad},     {7, Ease::InOutQuad},
                            {10, Ease::InOutCubic}, {16, Ease::InOutQuint}, {17, Ease::InExpo},   {22, Ease::InOutCirc},
                            {24, Ease::OutElastic}, {27, Ease::OutBack},    {29, Ease::InBounce}, {31, Ease::InOutBounce},
                            {0, DefaultEase},       {32, DefaultEase},      {-3, DefaultEase}};
    for (const auto& c : cases) EXPECT_EQ(EaseFromId(c.id), c.ease) << "id " << c.id;
}

TEST(EaseTests, ALargerOvershootSwingsFurther) {
    EXPECT_GT(EaseProgress(Ease::OutBack, 0.7f, 8.0f), EaseProgress(Ease::OutBack, 0.7f));
    // Without overshoot the back curve is left with its cubic term alone, so at a half both sides
    // are 1 - 0.125 = 0.875.
    EXPECT_NEAR(EaseProgress(Ease::OutBack, 0.5f, 0.0f), EaseProgress(Ease::OutCubic, 0.5f), 1e-6f);
}

class TweenEaseTests : public TweenTests::TweenTest {};

TEST_F(TweenEaseTests, ATweenWithoutAnEaseFollowsOutQuad) {
    Value v;
    v.To(4.0f, 1.0f);
    Advance(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of the way to 4 is 3. A linear
    // default would give 2.
    EXPECT_FLOAT_EQ(v.value, 3.0f);
}

TEST_F(TweenEaseTests, AKeyFramedCurveMapsTheProgress) {
    // A straight line from (0, 0) to (1, 0.5), then held: the tween only goes half way.
    Engine::AnimationCurve curve{{{0.0f, 0.0f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.5f, 0.5f}}};
    Value v;
    v.To(4.0f, 1.0f).SetEase(curve);
    Advance(0.5);
    // At half time the curve gives 0.25, a quarter of the way to 4. When the tween is over the
    // curve gives 0.5, so the value rests at 2: finishing must not snap it to the target.
    EXPECT_FLOAT_EQ(v.value, 1.0f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(v.value, 2.0f);
}

}  // namespace
