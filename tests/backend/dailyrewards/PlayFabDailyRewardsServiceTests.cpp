/*
 * Drives the daily rewards service through the fixture's backend events, a clock the tests set by
 * hand and recorded cloud calls, and checks the calendar it works out. Start sets the clock,
 * builds and initializes the service over a JSON configuration and then subscribes to its update
 * event; after that a test feeds user-data trees through UserDataEntryReceived. The day shown
 * comes from the last record taken, while the wish for a refresh follows the clock, so the order
 * of clock changes and records decides what a test sees. Claims are answered by hand, which lets
 * the tests look at the state between request and answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/dailyrewards/DailyRewardsTypes.h"
#include "backend/dailyrewards/PlayFabDailyRewardsConfigNode.h"
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "framework/config/Config.h"

namespace DailyRewardsModuleTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::PlayFabDailyRewardsService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// The player data as far as the module uses it, counting the requests to save.
class SavingDataService : public BackendServiceTests::FlagsDataService {
public:
    int saveAlls = 0;
    // Forwards to the base after counting, so the callback is still handled there; it is moved
    // because it arrives by value.
    void SaveAll(Callback callback = {}) override {
        ++saveAlls;
        FlagsDataService::SaveAll(std::move(callback));
    }
};

// A calendar of 7 days of 86400 s from the offset: variant 0 pays SC (day + 1) * 10 each day and
// also HC 1 on day 2; variant 1 pays HC 5 on day 2.
std::string ConfigText(std::int64_t startOffset, std::int64_t dayDuration = 86400, int days = 7) {
    std::string rewards;
    // Seven coin entries are written whatever days is, from 10 on day 0 to 70 on day 6. The
    // trailing comma is valid because two more entries follow.
    for (int day = 0; day < 7; ++day)
        rewards += R"({"Reward": {"rewardType": "Currency", "name": "SC", "count": )" + std::to_string((day + 1) * 10) +
                   R"(}, "Variant": 0, "Day": )" + std::to_string(day) + "},";
    // Stands before variant 0's own HC entry on purpose: a lookup that stopped at the first HC of
    // day 2, or ignored the variant, would yield 5 where 1 is expected.
    rewards += R"({"Reward": {"rewardType": "Currency", "name": "HC", "count": 5}, "Variant": 1, "Day": 2},)";
    rewards += R"({"Reward": {"rewardType": "Currency", "name": "HC", "count": 1}, "Variant": 0, "Day": 2})";
    return R"({"PlayFabDailyRewardsConfig": {"dailyRewardsConfig": {"StartOffset": )" + std::to_string(startOffset) +
           R"(, "DayDuration": )" + std::to_string(dayDuration) + R"(, "Days": )" + std::to_string(days) +
           R"(, "Rewards": [)" + rewards + R"(], "Variants": [0, 1]}}})";
}

// The history is raw JSON text of day numbers counted from the start offset, not of indexes within
// a cycle: with seven days, 9 means index 2 of the second cycle.
std::string UserTree(const std::string& history, int variant = 0) {
    return R"({"dailyRewardsUserData": {"CurrentVariant": )" + std::to_string(variant) +
           R"(, "CurrentClaimHistory": )" + history + "}}";
}

class DailyRewardsModuleTest : public ModuleTests::ModuleTest {
protected:
    // Runs before the test body, so the types are registered by the time Start builds a service
    // and the first tree arrives.
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendDailyRewardsTypes(registry);
    }
    void TearDown() override {
        // The service exists only once Start has run. It is shut down here, while the backend,
        // clock and data it was given are still alive.
        if (service) service->Deinitialize();
    }

    void Start(const std::string& configText, DateTime now) {
        // Set before the service is built, so that Initialize does not see the default DateTime
        // the clock was created with.
        clock->Set(now);
        service = std::make_unique<PlayFabDailyRewardsService>(PlayFabDailyRewardsService::Environment{
            .module = {.backendService = backend, .dataService = data},
            .config = std::make_shared<Halvoran::Config::Config>(*Tree(configText)),
            .serverDateTime = clock,
            .sendFunction = cloud.Sender()});
        service->Initialize();
        // Subscribed after Initialize, so updated counts the events that follow from the test's
        // own records and claims.
        updates = service->OnDailyRewardsUserDataUpdated().Subscribe([this] { ++updated; });
    }
    // The stale flags the refresh would merge.
    std::vector<std::string> Flags() {
        // A new list per call, so a test can ask again after moving the clock and compare just the
        // present answer.
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }
    // Comparing the counts in order checks number, order and amounts at once; the type and name of
    // a reward are not compared.
    std::vector<int> Counts(const std::vector<RewardData>& rewards) {
        std::vector<int> counts;
        for (const auto& reward : rewards) counts.push_back(reward.count);
        return counts;
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(DateTime());
    std::shared_ptr<SavingDataService> data = std::make_shared<SavingDataService>();
    std::unique_ptr<PlayFabDailyRewardsService> service;
    // Declared after service and therefore destroyed before it, so the subscription does not
    // outlive the object whose event it listens to.
    Halvoran::ScopedSubscription updates;
    int updated = 0;
};

// One row of the calendar table: startOffset and now go in, the rest is expected. With d = (now -
// startOffset) / 86400 rounded down, day is d, index is d % 7, the cycle starts at day d - index,
// and the coins are (index + 1) * 10.
struct CalendarCase {
    std::string name;
    std::int64_t startOffset = 0;
    DateTime now;
    std::int64_t day = 0;
    int index = 0;
    DateTime cycleStart;
    // The first moment of the next day, so it no longer belongs to the day it ends.
    DateTime dayEnd;
    int todaysCoins = 0;
};

// The shared fixture carries no parameter of its own, so the parameter interface is mixed in here
// for TEST_P.
class DailyCalendarTest : public DailyRewardsModuleTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(DailyCalendarTest, TheDayTheCycleAndTheDaysEndFollowTheServerClock) {
    const CalendarCase& c = GetParam();
    Start(ConfigText(c.startOffset), c.now);
    // The empty history leaves today unclaimed, which the last expectation of the test relies on.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]")));
    EXPECT_EQ(service->CurrentDaySinceEpoch(), c.day);
    EXPECT_EQ(service->GetCurrentWeeklyDayIndex(), c.index);
    EXPECT_EQ(service->CurrentWeekStartDateTime(), c.cycleStart);
    EXPECT_EQ(service->GetCurrentDayEndDateTime(), c.dayEnd);
    // One element is enough because no row falls on index 2, the day on which variant 0 has two
    // entries.
    EXPECT_EQ(Counts(service->GetCurrentDailyRewards()), std::vector<int>{c.todaysCoins});
    // A fatal check, so the next line does not dereference a null pointer.
    ASSERT_NE(service->GetCurrentDailyRewardsDays(), nullptr);
    EXPECT_EQ(service->GetCurrentDailyRewardsDays()->size(), 7u);
    EXPECT_TRUE(service->IsDailyRewardReadyToClaim());
}

// The rows sit on the edges of the division. 7 January 23:59:59 is second 604799, which gives day
// 6 and still the first cycle, while 8 January 12:00 is second 648000, which gives day 7 and index
// 0 again. With the later offset, 1 May 2026 is day 851 = 121 * 7 + 4. The names become part of
// the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Edges, DailyCalendarTest,
    ::testing::Values(
        CalendarCase{"OffsetZeroSecondCycle", 0, DateTime(1970, 1, 8, 12, 0, 0, DateTimeKind::Utc), 7, 0,
                     DateTime(1970, 1, 8, 0, 0, 0, DateTimeKind::Utc), DateTime(1970, 1, 9, 0, 0, 0, DateTimeKind::Utc), 10},
        CalendarCase{"OffsetZeroLastSecondOfTheFirstCycle", 0, DateTime(1970, 1, 7, 23, 59, 59, DateTimeKind::Utc), 6, 6,
                     DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(1970, 1, 8, 0, 0, 0, DateTimeKind::Utc), 70},
        CalendarCase{"ShippedOffsetItsFirstMoment", 1704067200, DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0, 0,
                     DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc), 10},
        CalendarCase{"ShippedOffsetInMidCycle", 1704067200, DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc), 851, 4,
                     DateTime(2026, 4, 27, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 2, 0, 0, 0, DateTimeKind::Utc), 50}),
    [](const ::testing::TestParamInfo<CalendarCase>& testCase) { return testCase.param.name; });

TEST_F(DailyRewardsModuleTest, ADaysRewardsAreItsVariantsInOrderAndAClaimedDayIsMarked) {
    Start(ConfigText(0), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    // 10 January is day 9, today, in the cycle of days 7 to 13; day 3 lies in the cycle before.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[3, 9]")));
    const auto& days = *service->GetCurrentDailyRewardsDays();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(Counts(days[2].Rewards), (std::vector<int>{30, 1})) << "both of the variant's entries, in order";
    EXPECT_FALSE(days[1].Claimed);
    EXPECT_TRUE(days[2].Claimed) << "day number 9 is index 2 of cycle 1";
    EXPECT_FALSE(service->IsDailyRewardReadyToClaim());
    EXPECT_EQ(updated, 1);

    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]", 1)));
    EXPECT_EQ(service->GetCurrentVariant(), 1);
    EXPECT_EQ(Counts(service->GetCurrentDailyRewards()), std::vector<int>{5}) << "no entry of another variant";
    // A day without an entry for the variant stays in the calendar with an empty reward list.
    EXPECT_TRUE((*service->GetCurrentDailyRewardsDays())[0].Rewards.empty());
}

TEST_F(DailyRewardsModuleTest, ATreeWithoutTheRecordChangesNothingAndAnUnreadableOneEmptiesItSilently) {
    Start(ConfigText(0), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[9]", 1)));
    // No record in the tree means no news: the variant stays 1 and no event is raised.
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_EQ(service->GetCurrentVariant(), 1);
    // The type named here cannot be resolved, so the record is not read at all; the variant 1
    // written beside it is lost too and the default 0 shows.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"dailyRewardsUserData": {"core_InstanceType": "Nowhere.Record, Nowhere", "CurrentVariant": 1}})"));
    EXPECT_EQ(service->GetCurrentVariant(), 0);
    // Day 9 was claimed in the first record, but the emptied one has no history, so today counts
    // as unclaimed again.
    EXPECT_TRUE(service->IsDailyRewardReadyToClaim());
    EXPECT_EQ(updated, 1);
}

TEST_F(DailyRewardsModuleTest, TheRefreshAsksForUserDataUntilARecordAndAgainOnceTheDayEnded) {
    Start(ConfigText(0), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"});
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[9]")));
    EXPECT_TRUE(Flags().empty());
    // The last second of day 9, whose end is 11 January 00:00:00.
    clock->Set(DateTime(1970, 1, 10, 23, 59, 59, DateTimeKind::Utc));
    EXPECT_TRUE(Flags().empty());
    EXPECT_EQ(service->CurrentDaySinceEpoch(), 9) << "the day moves only with a record";
    // Lands exactly on the day's end, which already counts as over.
    clock->Advance(1);
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"});
    // The same history means something else now: the record moves the calendar to day 10, and the
    // claim of day 9 no longer covers today.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[9]")));
    EXPECT_EQ(service->CurrentDaySinceEpoch(), 10);
    EXPECT_TRUE(service->IsDailyRewardReadyToClaim());
    EXPECT_TRUE(Flags().empty());
}

TEST_F(DailyRewardsModuleTest, TheDaySeenIsSavedOnlyWhenItChanges) {
    Start(ConfigText(0), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]")));
    EXPECT_FALSE(service->WasDailyRewardSeenToday());
    service->SetDailyRewardSeenToday(true);
    // Repeats the call with an unchanged value, which must not cause a second save.
    service->SetDailyRewardSeenToday(true);
    EXPECT_TRUE(service->WasDailyRewardSeenToday());
    EXPECT_EQ(data->saveAlls, 1);
    service->SetDailyRewardSeenToday(false);
    EXPECT_FALSE(service->WasDailyRewardSeenToday());
    Halvoran::Data::IDataService& store = *data;
    const auto stored = store.GetProperty<std::int64_t>(PlayFabDailyRewardsService::LastSeenPropertyKey, std::int64_t{0},
                                                        std::string(BackendServiceTests::FlagsDataService::LocalKey));
    // Clearing the mark does not remove the value but stores the day before today, 9 - 1 = 8. That
    // is a change, so it is saved as well.
    EXPECT_EQ(stored->Value(), 8);
    EXPECT_EQ(data->saveAlls, 2);
}

struct NoCalendarCase {
    std::string name;
    std::int64_t dayDuration = 0;
    int days = 0;
};

// Repeats the fixture with a parameter, here the two lengths that the configuration text is built
// from.
class DailyNoCalendarTest : public DailyRewardsModuleTest, public ::testing::WithParamInterface<NoCalendarCase> {};

// A day or a cycle of no length would divide by zero: the module shows no calendar instead.
TEST_P(DailyNoCalendarTest, ACalendarWithoutLengthsHasNoDaysAndAsksNoRefreshOnceARecordCame) {
    Start(ConfigText(0, GetParam().dayDuration, GetParam().days), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]")));
    // The record is taken and announced as usual; it is the calendar that stays empty.
    EXPECT_EQ(updated, 1);
    ASSERT_NE(service->GetCurrentDailyRewardsDays(), nullptr);
    EXPECT_TRUE(service->GetCurrentDailyRewardsDays()->empty());
    EXPECT_TRUE(service->GetCurrentDailyRewards().empty());
    EXPECT_FALSE(service->IsDailyRewardReadyToClaim());
    // With no day there is no day end to wait for, so once a record has come nothing is stale,
    // however late it gets.
    EXPECT_TRUE(Flags().empty());
    // Just the time itself is printed; the lines that need a division are left out.
    EXPECT_EQ(service->LogDateTime(DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc)), "01/10/1970 06:00:00\n");

    std::vector<std::string> problems;
    Halvoran::GameBackend::PlayFabDailyRewardsConfigNode node;
    // The same lengths go straight into the configuration node, so its own check must report what
    // the service above merely copes with.
    node.dailyRewardsConfig.DayDuration = GetParam().dayDuration;
    node.dailyRewardsConfig.Days = GetParam().days;
    node.CollectProblems(problems);
    EXPECT_FALSE(problems.empty());
}

// The negative day shows that a test for zero alone is not enough: -86400 divides without error
// but would count the days backwards.
INSTANTIATE_TEST_SUITE_P(Lengths, DailyNoCalendarTest,
                         ::testing::Values(NoCalendarCase{"DayOfNoLength", 0, 7}, NoCalendarCase{"NegativeDay", -86400, 7},
                                           NoCalendarCase{"CycleOfNoDays", 86400, 0}),
                         [](const ::testing::TestParamInfo<NoCalendarCase>& testCase) { return testCase.param.name; });

TEST_F(DailyRewardsModuleTest, AClaimBroadcastsItsRewardsThenTakesTheRecord) {
    Start(ConfigText(0), DateTime(1970, 1, 10, 6, 0, 0, DateTimeKind::Utc));
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]")));
    std::vector<std::string> trace;
    // Held in a local so the handler stays subscribed to the end of the test; it is declared after
    // trace, which it writes to, and so goes first.
    const auto rewards = backend->RewardsReceived().Subscribe(
        [&](const std::vector<RewardData>& granted, const std::string& source) {
            // Notes the claim state from inside the broadcast, which reveals whether the new
            // record has been taken by then.
            trace.push_back("broadcast " + source + " " + std::to_string(granted.size()) + ", ready " +
                            (service->IsDailyRewardReadyToClaim() ? "yes" : "no"));
        });
    // The generic pointer parameter spares naming the response type. A success without a response
    // is traced as a failure.
    const auto onClaim = [&](bool success, const auto* response, const std::string& text) {
        trace.push_back(success && response ? "claimed " + std::to_string(response->Rewards.size()) : "failed " + text);
    };
    service->CollectReward(onClaim);
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "DailyRewardsClaimReward");
    EXPECT_EQ(cloud.Parameter(0).find("day"), std::string::npos) << "the server decides the day";
    cloud.AnswerLast(R"({"Rewards": [{"rewardType": "Currency", "name": "SC", "count": 30, "source": "dailyrewards"}],
        "UserData": {"CurrentVariant": 0, "CurrentClaimHistory": [9]}})");
    // Ready is still yes during the broadcast although the answer's history holds day 9: the
    // rewards go out first, then the record is taken, then the caller is told.
    EXPECT_EQ(trace, (std::vector<std::string>{"broadcast dailyrewards 1, ready yes", "claimed 1"}));
    EXPECT_FALSE(service->IsDailyRewardReadyToClaim());
    // One update for the record sent at the start and one for the record in the claim's answer.
    EXPECT_EQ(updated, 2);

    trace.clear();
    // Today is claimed by now, yet the request still goes out: the service does not refuse it
    // locally but passes on the server's refusal.
    service->CollectReward(onClaim);
    cloud.Answer(1, ModuleTests::FailedEnvelope("Invalid parameters"));
    service->ForceLastLoginDaysAgo(3, [&](bool success, const auto*, const std::string& text) {
        trace.push_back(success ? "forced" : "failed " + text);
    });
    EXPECT_NE(cloud.Parameter(2).find(R"("daysAgo":3)"), std::string::npos);
    // A transport failure hands its message to the caller and is logged with the function and
    // error name.
    cloud.Fail(2, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(trace, (std::vector<std::string>{"failed Invalid parameters", "failed down"}));
    EXPECT_EQ(log.Count("ForceLastLoginDaysAgo errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(updated, 2);
}

TEST_F(DailyRewardsModuleTest, TheDeveloperTextTellsTheDayArithmetic) {
    Start(ConfigText(0), DateTime(1970, 1, 8, 12, 0, 0, DateTimeKind::Utc));
    backend->UserDataEntryReceived().Invoke(Tree(UserTree("[]")));
    // The text follows the time passed in, not the clock, which stands at 8 January: 9 January is
    // day 8 = 1 * 7 + 1, hence week 1 and index 1.
    EXPECT_EQ(service->LogDateTime(DateTime(1970, 1, 9, 1, 0, 0, DateTimeKind::Utc)),
              "01/09/1970 01:00:00\nDays since Epoch: 8\nWeeks since Epoch: 1\nWeek start date: 01/08/1970 00:00:00\n"
              "Weekly day index: 1\nDay end date: 01/10/1970 00:00:00\n");
}

}  // namespace
}  // namespace DailyRewardsModuleTests
