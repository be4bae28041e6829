/*
 * Runs one queue of ints through enqueueing, removal by value and by predicate, peeking and
 * dequeuing, down to the exceptions an empty queue raises.
 */
#include "framework/collections/ManagedQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/ExceptionTypes.h"

namespace {

TEST(ManagedQueueTest, QueueOrderAndRemovalAnywhere) {
    Halvoran::ManagedQueue<int> queue;
    for (int value : {1, 2, 3, 2, 4, 5}) queue.Enqueue(value);
    // Only the first 2 goes: 1,2,3,2,4,5 becomes 1,3,2,4,5, so the later duplicate keeps its
    // place.
    EXPECT_TRUE(queue.Remove(2));
    EXPECT_FALSE(queue.Remove(9));
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3, 2, 4, 5}));
    queue.RemoveAllMatching([](int value) { return value % 2 == 1; });
    EXPECT_EQ(std::vector<int>(queue.List().begin(), queue.List().end()), (std::vector<int>{2, 4}));
    EXPECT_TRUE(queue.Contains(4));
    EXPECT_EQ(queue.Peek(), 2);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_THROW(queue.Peek(), Halvoran::InvalidOperationException);
    EXPECT_THROW(queue.Dequeue(), Halvoran::InvalidOperationException);
}

}  // namespace
