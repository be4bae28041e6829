/*
 * Claims daily and free rewards through the client modules and checks the title's answers, the
 * wallet and the state that later refreshes bring. A test moves time with Advance, lets a module
 * ask for new data with Refresh, and reads the copies after that. Claims that go to the title need
 * Settle before their outcome can be read, while those the client itself refuses are answered
 * during the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/modules/MirrorTitleFixture.h"

namespace RewardsMirrorTests {
namespace {

using namespace Halvoran::GameBackend;

// The daily and free rewards modules with the wallet over the real backend service and the
// embedded title, all reading the shipped content, the title's clock and the client's server clock
// set to the same moment: 2026-03-02 12:00 UTC, day 791 of the calendar (the first of its cycle)
// and the start of free cycle 4749.
class RewardsMirrorTitleTest : public ModuleTests::MirrorTitleTest {
protected:
    // Static because it is passed to the base constructor, which runs before the members of this
    // class are initialized.
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    RewardsMirrorTitleTest() : MirrorTitleTest("rewards-player", Start) {}

    void CreateModules() override {
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        // Of the three modules only this one is also given the data service and the shipped
        // content. It shares its clock with the free rewards, so one Advance moves both.
        daily = std::make_shared<PlayFabDailyRewardsService>(PlayFabDailyRewardsService::Environment{
            .module = {.backendService = service, .dataService = data}, .config = shipped, .serverDateTime = clock});
        freeRewards = std::make_shared<PlayFabFreeRewardsService>(PlayFabFreeRewardsService::Environment{
            .module = {.backendService = service, .dataService = nullptr}, .serverDateTime = clock});
    }
    std::vector<Halvoran::CoreService*> Modules() const override { return {currency.get(), daily.get(), freeRewards.get()}; }
    void ReleaseModules() override {
        // Reset in the reverse of the creation order, with the wallet last.
        freeRewards.reset();
        daily.reset();
        currency.reset();
    }

    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabDailyRewardsService> daily;
    std::shared_ptr<PlayFabFreeRewardsService> freeRewards;
};

TEST_F(RewardsMirrorTitleTest, TheDailyClaimIsPaidOnceADayAndTheRefreshBringsTheNextDay) {
    ASSERT_TRUE(daily->IsDailyRewardReadyToClaim());
    // Counted from day 0 on 2024-01-01: 366 + 365 days lead to 2026-01-01 and 31 + 28 + 1 more to
    // March 2, which makes 791. As 791 is 113 times 7, the weekly index below is 0.
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 791);
    EXPECT_EQ(daily->GetCurrentWeeklyDayIndex(), 0);
    ASSERT_EQ(daily->GetCurrentDailyRewards().size(), 1u);
    EXPECT_EQ(daily->GetCurrentDailyRewards()[0].count, 100);

    std::optional<std::string> first, again;
    daily->CollectReward(Outcome(first));
    // The first claim must be answered before the second is sent, so that the second meets a day
    // already claimed.
    Settle();
    daily->CollectReward(Outcome(again));
    Settle();
    EXPECT_EQ(first, std::optional<std::string>("paid 1"));
    EXPECT_EQ(again, std::optional<std::string>("refused Invalid parameters")) << "one claim a day";
    // The 500 of the start and the day's 100, added once although two claims were made.
    EXPECT_EQ(currency->SoftCurrency(), 600);
    EXPECT_FALSE(daily->IsDailyRewardReadyToClaim());
    EXPECT_TRUE((*daily->GetCurrentDailyRewardsDays())[0].Claimed);

    // A tree before the day's end (the free rewards' cycle ended first) leaves the day as it is;
    // once it has ended, the calendar alone asks, and the refresh brings the next day.
    Advance(12 * 3600 - 1);
    // From 12:00, 43199 seconds lead to 23:59:59, still day 791. The refresh must not make the
    // claimed reward available again.
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 791);
    EXPECT_FALSE(daily->IsDailyRewardReadyToClaim());
    // Two more seconds lead to 00:00:01, just inside day 792.
    Advance(2);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 792);
    ASSERT_TRUE(daily->IsDailyRewardReadyToClaim());
    std::optional<std::string> next;
    daily->CollectReward(Outcome(next));
    Settle();
    EXPECT_EQ(next, std::optional<std::string>("paid 1"));
    // The second day pays 150: 600 + 150 = 750.
    EXPECT_EQ(currency->SoftCurrency(), 750);
}

TEST_F(RewardsMirrorTitleTest, TheFreeRewardsArePaidInOrderAndTheCyclesEndBringsTheListAgain) {
    ASSERT_NE(freeRewards->FreeRewardsConfig(), nullptr);
    // A cycle lasts 240 minutes, so a day has six. Day 791 begins with cycle 791 * 6 = 4746, and
    // 12:00 is three cycles later, 4749. A whole cycle is therefore left.
    EXPECT_EQ(freeRewards->FreeRewardsUserData().currentFreeRewardsCycle, 4749);
    EXPECT_EQ(freeRewards->GetFreeRewardsResetTimeLeft(), Halvoran::TimeSpan::FromMinutes(240));
    std::optional<std::string> first, repeated, chest;
    freeRewards->VideoWatchedForFreeReward(0, Outcome(first));
    Settle();
    freeRewards->VideoWatchedForFreeReward(0, Outcome(repeated));
    // No Settle follows these two calls, because both refusals are already there when the calls
    // return.
    freeRewards->CollectVideoChest(Outcome(chest));
    EXPECT_EQ(first, std::optional<std::string>("paid 1"));
    EXPECT_EQ(repeated, std::optional<std::string>("refused ")) << "refused before it is sent";
    EXPECT_EQ(chest, std::optional<std::string>("refused ")) << "one video of five";
    // The first reward pays 50 on top of the starting 500, and the repeated call adds nothing.
    EXPECT_EQ(currency->SoftCurrency(), 550);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().claimedRewards, 1);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, 1);

    // 14400 seconds lead exactly to the end of the cycle, and that moment is already enough for
    // the module to ask.
    Advance(240 * 60);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().currentFreeRewardsCycle, 4750);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().claimedRewards, 0);
    // The claims start again with the cycle but the videos do not: they count towards the chest,
    // which needs five.
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, 1);
    EXPECT_GT(freeRewards->GetFreeRewardsResetTimeLeft(), Halvoran::TimeSpan());
    std::optional<std::string> again;
    // Index 0 was refused as a repeat in the old cycle; with the claims back at 0 it is the next
    // in order again.
    freeRewards->VideoWatchedForFreeReward(0, Outcome(again));
    Settle();
    EXPECT_EQ(again, std::optional<std::string>("paid 1"));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
}  // namespace RewardsMirrorTests
