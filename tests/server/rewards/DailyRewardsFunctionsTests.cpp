/*
 * Checks the daily rewards on the shipped calendar: a claim pays once a day, the history decides
 * which variant a cycle starts with, and content with an unusable calendar is refused at parsing.
 * Time moves only through the fixture's Advance, so day numbers can be worked out exactly. Most
 * tests call the title's functions as a player and compare the answer, the stored record and the
 * balance. Debug calls pass through a switch that is shared by the process and is closed again
 * after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/battlepass/BattlePassTitleFixture.h"
#include "server/title/TitleTables.h"

namespace DailyRewardsTests {
namespace {

using nlohmann::json;

// The shipped calendar (days from 2024-01-01, 7 a cycle). The fixture's 2026-05-01 12:00 is day 851,
// index 4; three days on, day 854 starts cycle 122.
class DailyTitleTest : public BattlePassTests::PassTitleTest {
protected:
    void SetUp() override {
        PassTitleTest::SetUp();
        // Moves from day 851, index 4, to day 854. 854 is 7 * 122, so the tests begin on the first
        // day of a cycle, still at 12:00.
        Advance(3 * 86400);
    }

public:
    json Daily(const Player& caller) { return UserData(caller)["dailyRewardsUserData"]; }
    json Claim(const Player& caller) { return Payload(caller, "DailyRewardsClaimReward"); }
    // Opens the gate for this one call. It has to be shut again afterwards, because other checks
    // expect the developer calls to be refused as disabled.
    json Debug(const Player& caller, const std::string& function, const json& own = json::object()) {
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
        json answer = Payload(caller, function, own);
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
        return answer;
    }
};

TEST_F(DailyTitleTest, ADayPaysItsRewardsOnceAndTheNextDayItsOwn) {
    EXPECT_EQ(Daily(me), (json{{"CurrentVariant", 0}, {"CurrentClaimHistory", json::array()}}));
    const std::int64_t coins = Coins(me);
    const json first = Claim(me);
    ASSERT_EQ(first["Rewards"].size(), 1u);
    EXPECT_EQ(first["Rewards"][0]["name"], "SC");
    EXPECT_EQ(first["Rewards"][0]["count"], 100);
    EXPECT_EQ(first["Rewards"][0]["source"], "dailyrewards");
    EXPECT_EQ(first["UserData"], (json{{"CurrentVariant", 0}, {"CurrentClaimHistory", {854}}}));
    EXPECT_EQ(Coins(me), coins + 100);
    ExpectRefusedUnchanged(me, "DailyRewardsClaimReward", json::object());

    // The last second of the day is still the day; the next one is the next day's.
    Advance(86400 - 12 * 3600 - 1);
    // Noon plus 43,199 seconds is 23:59:59, so the clock still says day 854, which is already
    // claimed.
    ExpectRefusedUnchanged(me, "DailyRewardsClaimReward", json::object());
    Advance(1);
    const json second = Claim(me);
    EXPECT_EQ(second["Rewards"][0]["count"], 150);
    EXPECT_EQ(second["UserData"]["CurrentClaimHistory"], (json{854, 855}));
    // Naming tomorrow's day in the arguments does not get it paid early: the clock says 855, and
    // that day is claimed.
    ExpectRefusedUnchanged(me, "DailyRewardsClaimReward", {{"day", 856}});
}

// How many days before day 854 the last claim lies, and the variant expected from it. The name
// becomes part of the test's name, so it may hold no spaces or punctuation.
struct VariantCase {
    std::string name;
    int daysAgo = 0;
    int variant = 0;
};

class DailyVariantTest : public DailyTitleTest, public ::testing::WithParamInterface<VariantCase> {};

// Day 854 starts the cycle; the one before it holds days 847 to 853.
TEST_P(DailyVariantTest, ACycleStartsWithTheReturningVariantOnlyAfterACycleWithoutClaims) {
    const json forced = Debug(me, "DailyRewardsForceLastLoginDaysAgo", {{"daysAgo", GetParam().daysAgo}});
    // Braces around a single number build a JSON array of one element, so this compares with a
    // history of exactly one day, such as [853] for one day ago.
    EXPECT_EQ(forced["UserData"]["CurrentClaimHistory"], json{854 - GetParam().daysAgo});
    EXPECT_EQ(forced["UserData"]["CurrentVariant"], GetParam().variant);
    const json claim = Claim(me);
    // The first day of a cycle pays 200 in variant 1 and 100 in variant 0.
    EXPECT_EQ(claim["Rewards"][0]["count"], GetParam().variant == 1 ? 200 : 100);
    // The variant holds for the cycle; the next one starts after a claim in this one.
    Advance(7 * 86400);
    // Day 861 starts the next cycle. The claim on day 854 lies in the cycle before it, so the
    // variant is 0 whichever one the player had.
    EXPECT_EQ(Daily(me)["CurrentVariant"], 0);
}

// The middle two cases sit on either side of the boundary: 7 days ago is day 847, the first of the
// previous cycle, and 8 days ago is day 846, just before it.
INSTANTIATE_TEST_SUITE_P(
    Cycles, DailyVariantTest,
    ::testing::Values(VariantCase{"YesterdayInThePreviousCycle", 1, 0}, VariantCase{"ThePreviousCyclesFirstDay", 7, 0},
                      VariantCase{"BeforeThePreviousCycle", 8, 1}, VariantCase{"LongAgo", 60, 1}),
    [](const ::testing::TestParamInfo<VariantCase>& testCase) { return testCase.param.name; });

TEST_F(DailyTitleTest, TheHistoryKeepsTheLatestFourteenDays) {
    std::vector<int> days;
    // Fills the history with 14 days, 830 to 843. Claiming day 854 would make 15, so the oldest,
    // 830, has to go and 831 to 843 with 854 remain.
    for (int day = 830; day < 844; ++day) days.push_back(day);
    PutRecord(me, "dailyRewardsUserData", {{"CurrentVariant", 0}, {"CurrentClaimHistory", days}});
    const json claim = Claim(me);
    days.erase(days.begin());
    days.push_back(854);
    EXPECT_EQ(claim["UserData"]["CurrentClaimHistory"], json(days));
}

TEST_F(DailyTitleTest, TheDeveloperCallsAnswerOnlyBehindTheGateAndWithinTheirBounds) {
    // Gives the player a claimed day first, so a refused reset or shift would show up as a change
    // in his record.
    Claim(me);
    ExpectRefusedUnchanged(me, "DailyRewardsResetUserData", json::object(), "Debug functions are disabled");
    ExpectRefusedUnchanged(me, "DailyRewardsForceLastLoginDaysAgo", {{"daysAgo", 3}}, "Debug functions are disabled");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // One step outside either bound, a number sent as text, and no number at all. The largest
    // accepted value is 60, which the variant cases use.
    for (const json& own : {json{{"daysAgo", -1}}, json{{"daysAgo", 61}}, json{{"daysAgo", "3"}}, json::object()})
        ExpectRefusedUnchanged(me, "DailyRewardsForceLastLoginDaysAgo", own);
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);

    // Moving the history back frees today; a reset forgets it all.
    EXPECT_EQ(Debug(me, "DailyRewardsForceLastLoginDaysAgo", {{"daysAgo", 2}})["UserData"]["CurrentClaimHistory"],
              json{852});
    // Succeeds only because the shifted history no longer holds day 854. It also leaves two days
    // for the reset to clear.
    Claim(me);
    EXPECT_EQ(Debug(me, "DailyRewardsResetUserData")["UserData"],
              (json{{"CurrentVariant", 0}, {"CurrentClaimHistory", json::array()}}));
    EXPECT_EQ(Daily(me)["CurrentClaimHistory"], json::array());
}

// One value to spoil in the shipped content: where it stands, what it becomes, and a part of the
// error message it must cause.
struct SeedCase {
    std::string name;
    json::json_pointer field;
    json value;
    std::string expected;
};

class RewardsSeedTest : public DailyTitleTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(RewardsSeedTest, TheTitleRefusesContentWithoutAUsableCalendarOrFreeRewards) {
    json config = json::parse(*ShippedContent("Core/config"));
    json seed = json::parse(*ShippedContent("Title/TitleSeed"));
    // The cases span two documents: pointers beginning with /PlayFab belong to the config, the
    // others to the seed. A reference is needed so that the change lands in the document dumped
    // below.
    json& target = GetParam().field.to_string().starts_with("/PlayFab") ? config : seed;
    target[GetParam().field] = GetParam().value;
    try {
        ::Server::TitleTables::Parse(config.dump(), seed.dump());
        ADD_FAILURE() << "the content was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expected), std::string::npos) << error.what();
    }
}

// The shipped calendar has seven days, so shortening the cycle to 6 leaves its last reward
// outside.
INSTANTIATE_TEST_SUITE_P(
    Content, RewardsSeedTest,
    ::testing::Values(
        SeedCase{"DayOfNoLength", "/PlayFabDailyRewardsConfig/dailyRewardsConfig/DayDuration"_json_pointer, 0,
                 "DayDuration must be above 0"},
        SeedCase{"NegativeDay", "/PlayFabDailyRewardsConfig/dailyRewardsConfig/DayDuration"_json_pointer, -86400,
                 "DayDuration must be above 0"},
        SeedCase{"CycleOfNoDays", "/PlayFabDailyRewardsConfig/dailyRewardsConfig/Days"_json_pointer, 0,
                 "Days must be above 0"},
        SeedCase{"RewardPastTheCycle", "/PlayFabDailyRewardsConfig/dailyRewardsConfig/Days"_json_pointer, 6,
                 "a day outside the cycle"},
        SeedCase{"FreeCycleOfNoLength", "/freeRewards/freeRewardsConfig/freeRewardsResetTime"_json_pointer, 0,
                 "freeRewardsResetTime must be above 0"},
        SeedCase{"UnknownVideoChest", "/freeRewards/freeRewardsConfig/videoChestId"_json_pointer, "chest_gold",
                 "videoChestId names no chest"}),
    [](const ::testing::TestParamInfo<SeedCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace DailyRewardsTests
