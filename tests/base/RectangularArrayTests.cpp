/*
 * Checks how a three-dimensional array maps indexes to one flat run of cells, reports its lengths,
 * refuses bad indexes and lengths, and holds zero after a resize.
 */
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "base/RectangularArray.h"

using Halvoran::RectangularArray;

namespace {

TEST(RectangularArrayTest, ItemsSitInRowMajorOrder) {
    RectangularArray<int, 3> cube({2, 3, 2});
    EXPECT_EQ(cube.Count(), 12u);
    cube[{1, 2, 0}] = 7;
    // Offset 1*6 + 2*2 + 0: the last index runs fastest.
    EXPECT_EQ(cube.Flat(10), 7);
    EXPECT_EQ(cube.GetLength(1), 3);
    // The middle length is 3, so index 3 is the first one outside it.
    EXPECT_THROW((cube[{0, 3, 0}]), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(cube.Resize({1, -1, 1}), Halvoran::ArgumentOutOfRangeException);
    cube.Resize({1, 1, 1});
    EXPECT_EQ(cube.Flat(0), 0);
}

}  // namespace
