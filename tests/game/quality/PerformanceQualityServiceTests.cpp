#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "game/quality/QualityTestSupport.h"

namespace QualityTests {
namespace {

using enum QualityLevelTypes;

// The stored values live on in the device's local container; a new configuration version
// makes the next intro measure again, and a forced level survives it.
TEST_F(QualityTest, ANewConfigurationVersionClearsTheMeasurementAndKeepsTheForcedLevel) {
    StartServices(Node("1"));
    EXPECT_EQ(service->lastConfigVersion->Value(), "1");
    EXPECT_TRUE(service->IsBenchmarkNeeded());
    Store(55, HIGH);
    StopServices();

    Relaunch();
    StartServices();
    EXPECT_EQ(service->measuredFPS->Value(), 55);
    EXPECT_EQ(service->chosenQuality->Value(), HIGH);
    EXPECT_FALSE(service->IsBenchmarkNeeded());
    StopServices();

    Configure(Node("2"));
    Relaunch();
    StartServices();
    EXPECT_EQ(service->lastConfigVersion->Value(), "2");
    EXPECT_EQ(service->measuredFPS->Value(), -1);
    EXPECT_TRUE(service->IsBenchmarkNeeded());
    EXPECT_EQ(service->chosenQuality->Value(), HIGH);
}

// The arena intro on the stepped clock: the cap is lifted while it runs, the average goes to the
// engine log and to the system, which stores it and puts the entry's frame rate back.
TEST_F(QualityTest, TheBenchmarkMeasuresTheIntroOnTheLoopsClockAndTheSystemStoresIt) {
    Engine::PlayerLoop::SetFrameTime(1.0 / 64.0);
    StartServices();
    StartSystem();
    ASSERT_EQ(Engine::Time::TargetFrameRate(), 60);
    RunFrames(10);

    ASSERT_TRUE(service->IsBenchmarkNeeded());
    service->StartBenchmark(Engine::Time::ScaledTime(), static_cast<int>(Engine::Time::FrameCount()));
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 300);
    RunFrames(160);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 300);
    service->EndBenchmark(Engine::Time::ScaledTime(), static_cast<int>(Engine::Time::FrameCount()));

    EXPECT_EQ(log.Count(Engine::LogType::Log, "Benchmark ended with average fps 64 | benchmark length 2.5"), 1)
        << ::testing::PrintToString(log.Messages());
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ(changes->front()->measuredFPS, 64);
    EXPECT_EQ(changes->front()->forceQuality, NONE);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 300);

    Pass();
    EXPECT_EQ(service->measuredFPS->Value(), 64);
    EXPECT_FALSE(service->IsBenchmarkNeeded());
    EXPECT_EQ(Related()->MeasuredFPS, 64);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(saveRequests->size(), 1u);
}

TEST_F(QualityTest, OneHundredEightyFramesOverTwoAndAHalfSecondsStoreSeventyTwo) {
    StartServices();
    StartSystem();
    service->StartBenchmark(1.0f, 20);
    service->EndBenchmark(3.5f, 200);
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ(changes->front()->measuredFPS, 72);
    Pass();
    EXPECT_EQ(service->measuredFPS->Value(), 72);
}

// No time passed: the average is the smallest int, which is not stored, so the level falls
// back to memory and the default and the next intro measures again.
TEST_F(QualityTest, AZeroLengthIntroStoresNothingAndTheNextIntroMeasuresAgain) {
    StartServices();
    StartSystem();
    service->StartBenchmark(4.0f, 240);
    service->EndBenchmark(4.0f, 240);
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ(changes->front()->measuredFPS, std::numeric_limits<int>::min());
    Pass();
    EXPECT_EQ(service->measuredFPS->Value(), -1);
    EXPECT_TRUE(service->IsBenchmarkNeeded());
    EXPECT_TRUE(saveRequests->empty());
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);

    service->StartBenchmark(5.0f, 300);
    service->EndBenchmark(6.0f, 340);
    Pass();
    EXPECT_EQ(service->measuredFPS->Value(), 40);
}

TEST(PerformanceQualityAverage, TheAverageIsTruncatedAndAnythingButAnIntIsTheSmallestInt) {
    constexpr int smallest = std::numeric_limits<int>::min();
    struct Case {
        int frames;
        float seconds;
        int average;
    };
    const Case cases[] = {
        {180, 2.5f, 72}, {100, 3.0f, 33}, {0, 2.0f, 0},          {5, 0.0f, smallest},
        {0, 0.0f, smallest}, {10, -2.0f, -5}, {std::numeric_limits<int>::max(), 0.5f, smallest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames over " << c.seconds << " s");
        EXPECT_EQ(PerformanceQualityService::AverageFramesPerSecond(c.frames, c.seconds), c.average);
    }
}

// The intro started while a measurement was stored, so it did not start the benchmark; a reset
// before its end makes the end look due. Nothing was measured, so nothing may be stored.
TEST_F(QualityTest, AnEndWithoutAStartInThisRunStoresNothing) {
    StartServices();
    Store(55, NONE);
    StartSystem();
    RunFrames(30);
    ASSERT_FALSE(service->IsBenchmarkNeeded());
    service->ResetBenchmark();
    ASSERT_TRUE(service->IsBenchmarkNeeded());
    service->EndBenchmark(Engine::Time::ScaledTime(), static_cast<int>(Engine::Time::FrameCount()));

    EXPECT_TRUE(changes->empty());
    EXPECT_TRUE(analytics->SentEvents().empty());
    EXPECT_EQ(log.Count("Benchmark ended with average fps"), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "the benchmark ended without a start in this run"), 1);
    Pass();
    EXPECT_EQ(service->measuredFPS->Value(), -1);

    // A second end after a measured intro is no measurement either.
    service->StartBenchmark(1.0f, 10);
    service->EndBenchmark(2.0f, 60);
    service->EndBenchmark(3.0f, 70);
    EXPECT_EQ(changes->size(), 1u);
}

}  // namespace
}  // namespace QualityTests
