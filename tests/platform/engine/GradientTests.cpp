/*
 * Evaluates gradients at chosen times and compares the blended colour with hand-worked values,
 * then checks the side sums of a rect offset. The gradient cases are table rows run through one
 * parameterised body, so a new case needs a row and no new code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Gradient.h"
#include "platform/engine/RectOffset.h"
#include "support/CaseNames.h"

namespace {

using Engine::Color;
using Engine::Gradient;

// Rows fill the fields by position, so their order here matters.
struct GradientCase {
    std::string name;
    Gradient gradient;
    float time;
    Color expected;
};

class GradientEvaluateTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluateTest, BlendsColourAndAlphaLinearly) {
    const GradientCase& c = GetParam();
    const Color actual = c.gradient.Evaluate(c.time);
    // Key times such as 0.2 and 0.6 have no exact float form, hence the tolerance.
    EXPECT_NEAR(actual.r, c.expected.r, 1e-5F);
    EXPECT_NEAR(actual.g, c.expected.g, 1e-5F);
    EXPECT_NEAR(actual.b, c.expected.b, 1e-5F);
    EXPECT_NEAR(actual.a, c.expected.a, 1e-5F);
}

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
// A key's own alpha is no opacity of the gradient.
constexpr Color ClearRed{1, 0, 0, 0};

const Gradient redToBlueFading{{{Red, 0.0F}, {Blue, 1.0F}}, {{1.0F, 0.0F}, {0.0F, 1.0F}}};
const Gradient inner{{{ClearRed, 0.2F}, {Green, 0.6F}, {Blue, 0.8F}}, {{0.5F, 0.4F}}};

INSTANTIATE_TEST_SUITE_P(
    Gradients, GradientEvaluateTest,
    ::testing::Values(GradientCase{"no keys give opaque white", {}, 0.3F, {1, 1, 1, 1}},
                      GradientCase{"a quarter of the way", redToBlueFading, 0.25F, {0.75F, 0, 0.25F, 0.75F}},
                      GradientCase{"the end", redToBlueFading, 1.0F, {0, 0, 1, 0}},
                      GradientCase{"before the first key holds it", inner, 0.0F, {1, 0, 0, 0.5F}},
                      GradientCase{"between the first two of three keys", inner, 0.4F, {0.5F, 0.5F, 0, 0.5F}},
                      GradientCase{"between the last two of three keys", inner, 0.7F, {0, 0.5F, 0.5F, 0.5F}},
                      GradientCase{"after the last key holds it", inner, 1.0F, {0, 0, 1, 0.5F}},
                      GradientCase{"keys out of time order",
                                   Gradient{{{Blue, 1.0F}, {Red, 0.0F}}, {{0.0F, 1.0F}, {1.0F, 0.0F}}},
                                   0.25F,
                                   {0.75F, 0, 0.25F, 0.75F}}),
    TestSupport::NameField{});

TEST(RectOffsetTest, SumsTheSidesOfEachAxis) {
    // Four different primes, so a wrong pairing shows: 3 + 7 would give 10 instead of 8.
    const Engine::RectOffset offset{3, 5, 7, 11};
    EXPECT_EQ(offset.Horizontal(), 8);
    EXPECT_EQ(offset.Vertical(), 18);
}

}  // namespace
