/*
 * Checks that InTurn and InTurnUntilFailure go through items one at a time and move on only when
 * the current step answers through its callback. The tests let steps answer later, twice or within
 * the call itself, and check how often the end is reported.
 */
#include "framework/collections/InTurn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Halvoran::InTurn;
using Halvoran::InTurnNext;
using Halvoran::InTurnUntilFailure;

// The step stores its callback instead of calling it, so the test decides when each step answers.
// The callback returns whether the answer counted.
TEST(InTurnTest, AStepThatAnswersTwiceIsHeardOnce) {
    std::vector<int> asked;
    std::vector<InTurnNext> pending;
    int finished = 0;
    InTurn<int>({1, 2, 3}, [&](const int& item, InTurnNext next) {
        asked.push_back(item);
        pending.push_back(std::move(next));
    }, [&] { ++finished; });
    ASSERT_EQ(asked, std::vector<int>{1});
    EXPECT_TRUE(pending[0](true));
    EXPECT_FALSE(pending[0](true)) << "a second answer of the first step must not skip the second";
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(pending[1](true));
    EXPECT_TRUE(pending[2](true));
    EXPECT_FALSE(pending[2](true));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finished, 1);
}

// If each answer started the next step inside its own call, 200000 items would nest as many calls.
TEST(InTurnTest, StepsThatAnswerWithinTheCallDoNotDeepenTheStack) {
    std::vector<int> items(200000, 0);
    int asked = 0;
    bool finished = false;
    InTurn<int>(std::move(items), [&](const int&, InTurnNext next) {
        ++asked;
        next(true);
    }, [&] { finished = true; });
    EXPECT_EQ(asked, 200000);
    EXPECT_TRUE(finished);
}

TEST(InTurnTest, UntilFailureReportsTheFirstFailureOnceAndStops) {
    std::vector<std::string> asked;
    std::vector<bool> results;
    InTurnUntilFailure<std::string>({"a", "b", "c"}, [&](const std::string& item, std::function<void(bool)> done) {
        asked.push_back(item);
        // "b" fails, so "c" is never asked, and the later done(true) neither resumes the run nor
        // changes the reported result.
        if (item == "b") {
            done(false);
            done(false);  // answering twice reports nothing more
            done(true);
        } else {
            done(true);
        }
    }, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(results, std::vector<bool>{false});

    results.clear();
    InTurnUntilFailure<int>({}, [](const int&, std::function<void(bool)>) {}, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(results, std::vector<bool>{true}) << "nothing to do is a success";
}

}  // namespace
