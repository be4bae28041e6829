/*
 * Runs the split test over a table of standing pin columns, listed from left to right, and
 * compares the answer with the expected one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/simulation/SplitLogic.h"
#include "support/CaseNames.h"

namespace GameTests {
namespace {

struct SplitCase {
    std::string name;
    std::vector<std::int32_t> standingGroups;
    bool isSplit;
};

class SplitLogicTest : public ::testing::TestWithParam<SplitCase> {};

// Two neighbouring entries make a split when they differ by more than 2: {1, 3} leaves one empty
// column and is none, {1, 4} leaves two and is one. An empty or single-entry list has no pair to
// compare and gives false.
TEST_P(SplitLogicTest, IsSplitGroupFindsAGapOfMoreThanOneColumn) {
    EXPECT_EQ(Game::SplitLogic::IsSplitGroup(GetParam().standingGroups), GetParam().isSplit);
}

// The distance between these two is 4294967295, which does not fit a signed 32-bit value, so the
// subtraction has to be done in a wider type.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    StandingGroups, SplitLogicTest,
    ::testing::Values(SplitCase{"no pin standing", {}, false},
                      SplitCase{"one group standing", {4}, false},
                      SplitCase{"neighbouring groups", {2, 3}, false},
                      SplitCase{"one empty column between", {1, 3}, false},
                      SplitCase{"two empty columns between", {1, 4}, true},
                      SplitCase{"from the left edge", {0, 3}, true},
                      SplitCase{"every other column", {0, 2, 4}, false},
                      SplitCase{"gap at the end only", {0, 1, 2, 6}, true},
                      SplitCase{"gap at the start only", {0, 5, 6}, true},
                      SplitCase{"far apart amounts do not overflow", {Lowest, Highest}, true}),
    TestSupport::NameField{});

}  // namespace
}  // namespace GameTests
