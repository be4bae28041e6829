/*
 * Checks the measurements that Performance keeps by key: the line logged at the end, and the time
 * read back in ticks and seconds. The methods are static and take the key as text, so the tests
 * use different keys to stay out of each other's way.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/diagnostics/Performance.h"
#include "framework/logging/Log.h"
#include "support/LogCapture.h"

using Halvoran::Diagnostics::Performance;

namespace {

class PerformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Halvoran::Log::Info("performance tests start");  // the logger exists from here on
        // Drops the line above and whatever else was written up to here, so that the tests can
        // compare exact lists of lines.
        log_.Clear();
    }
    TestSupport::LogCapture log_;
};

TEST_F(PerformanceTest, EndedMeasurementIsReportedAndKept) {
    Performance::StartExecution("load");
    Performance::EndExecution("load");
    auto lines = log_.Messages(Engine::LogType::Log);
    ASSERT_EQ(lines.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match,
                                 std::regex(R"(Performance: Execution of "load" took (\d+) ms \((\d+) ticks\))")))
        << lines[0];

    std::int64_t ticks = -1;
    ASSERT_TRUE(Performance::TryGetExecutionTimeTicks("load", ticks));
    EXPECT_EQ(ticks, std::stoll(match[2]));  // stopped: the time no longer moves
    // There are 10,000 ticks to a millisecond and 10,000,000 to a second. The division cuts off:
    // 25,999 ticks are logged as 2 ms but read as 0.0025999 s.
    EXPECT_EQ(std::stoll(match[1]), ticks / 10000);
    float seconds = -1;
    ASSERT_TRUE(Performance::TryGetExecutionTimeSeconds("load", seconds));
    EXPECT_FLOAT_EQ(seconds, static_cast<float>(ticks / 1e7));
}

TEST_F(PerformanceTest, UnknownKeysAreReportedAndGiveNothing) {
    Performance::EndExecution("never started");
    // Starting from 5 shows that a failed lookup sets the output to 0 instead of leaving it alone.
    std::int64_t ticks = 5;
    float seconds = 5;
    EXPECT_FALSE(Performance::TryGetExecutionTimeTicks("never started", ticks));
    EXPECT_FALSE(Performance::TryGetExecutionTimeSeconds("never started", seconds));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(seconds, 0.0f);
    EXPECT_EQ(log_.Messages(Engine::LogType::Log),
              (std::vector<std::string>{
                  "Performance: The key \"never started\" not being currently measured. ignoring",
                  "Performance: The key \"never started\" has not been measured",
                  "Performance: The key \"never started\" has not been measured",
              }));
}

TEST_F(PerformanceTest, RunningMeasurementCanBeRead) {
    Performance::StartExecution("running");
    std::int64_t first = -1, second = -1;
    ASSERT_TRUE(Performance::TryGetExecutionTimeTicks("running", first));
    ASSERT_TRUE(Performance::TryGetExecutionTimeTicks("running", second));
    EXPECT_GE(first, 0);
    // Two quick reads may fall on the same tick, so equal values are allowed.
    EXPECT_GE(second, first);
}

}  // namespace
