/*
 * Checks how item statistics are read by level and how item entries and the components
 * configuration build on them. Most tests start from one table whose arrays differ in length, with
 * one empty and one absent, so a single level can be inside one array and beyond the end of
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/equipment/ComponentData.h"
#include "game/data/equipment/ComponentsConfig.h"
#include "game/data/equipment/ItemStatsData.h"

namespace EquipmentRecordsTests {
namespace {

using Game::ComponentStat;
using Game::ItemStatsData;

// Hook is deliberately left unset here, which is a different case from Impact, whose array exists
// but is empty. Both have to read as 0.
ItemStatsData Table() {
    ItemStatsData stats;
    stats.Name = "hat_1";
    stats.Power = std::vector<std::int32_t>{10, 20, 30};
    stats.Weight = std::vector<std::int32_t>{1};
    stats.Impact = std::vector<std::int32_t>{};
    stats.Guide = std::vector<std::int32_t>{5, 6};
    stats.Control = std::vector<std::int32_t>{7, 8, 9, 10};
    return stats;
}

TEST(ItemStatsDataTest, LevelsOutsideATableReadItsNearestEnd) {
    const auto stats = Table();
    struct Case {
        std::int32_t level;
        std::int32_t power;
    };
    // Levels count from 0, so level 2 is the last of the three Power values. Level -1 is raised to
    // 0 and level 7 lowered to 2.
    for (const Case& c : {Case{-1, 10}, Case{0, 10}, Case{2, 30}, Case{7, 30}})
        EXPECT_EQ(stats.GetPowerValue(c.level), c.power) << "level " << c.level;
    EXPECT_EQ(stats.GetHookValue(0), 0) << "an absent array";
    EXPECT_EQ(stats.GetImpactValue(3), 0) << "an empty array";
    // Level 3 lies past the end of Power, Weight and Guide but is the last index of Control,
    // giving 47 in total.
    EXPECT_EQ(stats.GetOverallPower(3), 30 + 1 + 0 + 6 + 0 + 10) << "the other five, each clamped on its own";
}

TEST(ItemStatsDataTest, StatisticSelectorsAndMainStatistics) {
    const auto stats = Table();
    EXPECT_EQ(stats.GetStatValue(ComponentStat::Speed, 1), 20) << "Speed reads Power";
    EXPECT_EQ(stats.GetStatValue(ComponentStat::Control, 1), 8);
    // Selectors outside the known range give 0; unlike levels, they are not moved to the nearest
    // valid one.
    EXPECT_EQ(stats.GetStatValue(static_cast<ComponentStat>(6), 1), 0);
    EXPECT_EQ(stats.GetStatValue(static_cast<ComponentStat>(-1), 1), 0);
    struct Case {
        std::string type;
        std::int32_t atLevel1;
    };
    // At level 1, accurate_ball reads Guide, shoes Weight, hat Control, and character, fast_ball
    // and Food read Power. The 0 of heavy_ball and glove fits Impact as well as Hook in this
    // table.
    for (const Case& c : {Case{"accurate_ball", 6}, Case{"heavy_ball", 0}, Case{"shoes", 1}, Case{"hat", 8}, Case{"glove", 0},
                          Case{"character", 20}, Case{"fast_ball", 20}, Case{"Food", 20}})
        EXPECT_EQ(stats.GetMainStatValue(c.type, 1), c.atLevel1) << c.type;
    const auto summed = stats.GetStatisticsData(1);
    EXPECT_EQ(summed.TotalPower, stats.GetOverallPower(1));
    EXPECT_EQ(summed.Guide, 6);
}

TEST(ComponentDataTest, TheHighestLevelIsWhereTheUpgradeCheckStops) {
    Game::ComponentData entry;
    struct Case {
        // The step count is unsigned, so counts of 1 and 0 matter: a bare steps - 2 would wrap
        // around there, but the result has to stay at 0.
        std::size_t steps;
        std::int32_t maxLevel;
    };
    // The inventory refuses an upgrade at a level of steps - 2 or more.
    for (const Case& c : {Case{5, 3}, Case{4, 2}, Case{2, 0}, Case{1, 0}, Case{0, 0}}) {
        entry.ItemUpgradeData.assign(c.steps, {});
        EXPECT_EQ(entry.MaxLevel(), c.maxLevel) << c.steps << " steps";
    }
}

TEST(ComponentDataTest, AnItemWithoutATableReadsZeros) {
    Game::ComponentData entry;
    entry.ItemData.type = "hat";
    EXPECT_EQ(entry.GetOverallPower(2), 0);
    EXPECT_EQ(entry.GetMainStatValue(entry.Type(), 2), 0);
    entry.ItemStatsData = Table();
    // The same entry gives 9 once it has a table: a hat reads Control, and index 2 holds 9.
    EXPECT_EQ(entry.GetMainStatValue(entry.Type(), 2), 9);
}

TEST(ComponentsConfigTest, ANegativeStatisticIsNamedByLevel) {
    Game::ComponentsConfig config;
    config.ItemStatsDataList.push_back(Table());
    config.ItemStatsDataList[0].Hook = std::vector<std::int32_t>{3, -4};
    std::vector<std::string> problems;
    config.CollectProblems(problems);
    // Exactly one problem means that the empty and absent arrays of the table are accepted; just
    // the -4 at index 1 is reported.
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("ComponentsConfig: ItemStatsDataList[0].Hook[1]"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace EquipmentRecordsTests
