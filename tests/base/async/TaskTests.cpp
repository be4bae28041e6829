/*
 * Exercises a completion source and the task handles it gives out. Continuations wait in the
 * shared state until a result is set, then run in joining order with that result; one joined later
 * runs on the spot. Handles taken from the same source see the same state.
 */
#include "base/async/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvoran {
namespace {

TEST(TaskTests, JoinedCallersSeeOneResultInTheOrderTheyJoined) {
    TaskCompletionSource<std::string> source;
    const Task<std::string> task = source.GetTask();
    std::vector<std::string> seen;
    task.Then([&](const std::string& result) { seen.push_back("first " + result); });
    source.GetTask().Then([&](const std::string& result) { seen.push_back("second " + result); });
    EXPECT_FALSE(task.IsCompleted());
    // Reading too early throws instead of waiting for a result.
    EXPECT_THROW(static_cast<void>(task.Result()), std::logic_error);

    // Both continuations have run by the time this call returns.
    EXPECT_TRUE(source.TrySetResult("done"));
    EXPECT_EQ(seen, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_EQ(task.Result(), "done");

    // A second result changes nothing and runs nobody again.
    EXPECT_FALSE(source.TrySetResult("again"));
    EXPECT_EQ(task.Result(), "done");
    EXPECT_EQ(seen.size(), 2U);

    // Joining afterwards runs at once.
    task.Then([&](const std::string& result) { seen.push_back("late " + result); });
    EXPECT_EQ(seen.back(), "late done");
}

TEST(TaskTests, AContinuationMayJoinAgainAndDropTheLastHandle) {
    auto source = std::make_unique<TaskCompletionSource<int>>();
    Task<int> task = source->GetTask();
    std::vector<int> seen;
    task.Then([&](int result) {
        // The result is already set here, so this inner join runs immediately and 40 lands before
        // 4.
        task.Then([&](int again) { seen.push_back(again * 10); });
        // Replacing the captured handle must not disturb the continuation still running.
        task = Task<int>();
        seen.push_back(result);
    });
    source->TrySetResult(4);
    source.reset();
    EXPECT_EQ(seen, (std::vector<int>{40, 4}));
}

TEST(TaskTests, FinishedAndEmptyHandles) {
    const auto finished = Task<int>::FromResult(7);
    EXPECT_TRUE(finished.IsCompleted());
    int seen = 0;
    finished.Then([&](int result) { seen = result; });
    EXPECT_EQ(seen, 7);

    const Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    // Joining an empty handle is ignored, so seen keeps its 7.
    empty.Then([&](int) { seen = -1; });
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(empty == finished);
}

}  // namespace
}  // namespace Halvoran
