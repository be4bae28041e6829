/*
 * Checks how StatsLogic::GetStat turns a whole-number statistic into a value along a curve, and
 * which warning it logs. Each row of the table is one test, with the curve, the amount, the
 * expected value and the warning text, if there is one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/data/gameplay/BallStatData.h"
#include "platform/engine/Debug.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace GameTests {
namespace {

using Game::BallStatData;

// Takes the two values first and the two amounts after them; the values may fall, as in Curve(10,
// 2, 0, 100).
BallStatData Curve(float minValue, float maxValue, std::int32_t minAmount, std::int32_t maxAmount) {
    BallStatData data;
    data.minStatValue = minValue;
    data.maxStatValue = maxValue;
    data.minStatAmount = minAmount;
    data.maxStatAmount = maxAmount;
    return data;
}

struct StatCase {
    std::string name;
    BallStatData curve;
    std::int32_t statAmount;
    float expected;
    // Empty: the mapping logs nothing.
    std::string warning;
};

class StatsLogicTest : public ::testing::TestWithParam<StatCase> {
protected:
    TestSupport::LogCapture log;
};

TEST_P(StatsLogicTest, GetStatMapsTheStatisticAlongTheCurve) {
    const auto& param = GetParam();
    EXPECT_NEAR(Game::StatsLogic::GetStat(param.statAmount, param.curve), param.expected, 1e-4);
    const auto warnings = log.Messages(Engine::LogType::Warning);
    if (param.warning.empty()) {
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
        EXPECT_EQ(log.Count(Engine::LogType::Warning, param.warning), 1) << ::testing::PrintToString(warnings);
    }
}

// The distance between these limits is 4294967295, which does not fit in 32 bits, so a plain int32
// subtraction would overflow.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// Inside the range the value is linear. The default curve runs from 4.5 at 10 to 19 at 150, so 80
// lies at 70 / 140 = 0.5 and gives 4.5 + 0.5 * 14.5 = 11.75. The falling curve at 25 gives 10 -
// 0.25 * 8 = 8. Amounts outside the range are held at the nearer end with a warning.
INSTANTIATE_TEST_SUITE_P(
    Curves, StatsLogicTest,
    ::testing::Values(
        StatCase{"default curve below its range", BallStatData{}, 9, 4.5f, "STAT TOO LOW! returning MIN value"},
        StatCase{"default curve at its lowest amount", BallStatData{}, 10, 4.5f, ""},
        StatCase{"default curve in the middle", BallStatData{}, 80, 11.75f, ""},
        StatCase{"default curve at its highest amount", BallStatData{}, 150, 19.0f, ""},
        StatCase{"default curve above its range", BallStatData{}, 151, 19.0f, "STAT TOO HIGH! returning MAX value"},
        StatCase{"falling curve maps downwards", Curve(10.0f, 2.0f, 0, 100), 25, 8.0f, ""},
        StatCase{"negative amounts", Curve(0.0f, 1.0f, -50, 50), 0, 0.5f, ""},
        StatCase{"reversed amounts give zero", Curve(1.0f, 2.0f, 20, 10), 15, 0.0f, "WRONG STAT VALUES"},
        StatCase{"reversed amounts give zero below too", Curve(1.0f, 2.0f, 20, 10), 5, 0.0f, "WRONG STAT VALUES"},
        StatCase{"equal amounts give the minimum value", Curve(3.0f, 7.0f, 40, 40), 40, 3.0f, "WRONG STAT VALUES"},
        StatCase{"equal amounts give the minimum value above", Curve(3.0f, 7.0f, 40, 40), 90, 3.0f,
                 "WRONG STAT VALUES"},
        StatCase{"widest range does not overflow", Curve(0.0f, 2.0f, Lowest, Highest), 0, 1.0f, ""}),
    TestSupport::NameField{});

}  // namespace
}  // namespace GameTests
