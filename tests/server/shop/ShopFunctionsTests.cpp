/*
 * Checks the shop as a player meets it: currency for videos, chests for gems, and five daily deals
 * that can be redrawn once a cycle. Prices, limits and periods come from the shipped content, so
 * the expected numbers follow it. The clock starts at noon and both periods last a day, so
 * Advance(12 * 3600) reaches the next one. Refusals are checked with ExpectRefusedUnchanged, often
 * right after the same call has succeeded, and later steps of a test build on the balances and
 * purchases left by earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "server/shop/ShopTitleFixture.h"
#include "server/title/TitleSwitches.h"

namespace {

using nlohmann::json;
using ShopTests::ShopTitleTest;

// 2026-05-01 is day 851 after the clock's origin, 2024-01-01.
constexpr int Cycle = 851;

// The arguments of the calls that take a deal. Naming another cycle than today's gives the stale
// or early request a test wants refused.
json Deal(int slot, int cycle = Cycle) { return json{{"slotId", slot}, {"cycle", cycle}}; }

TEST_F(ShopTitleTest, ANewPlayersShopHoldsTodaysPeriodAndDealsDrawnFromHisPool) {
    const json shop = Shop(me);
    EXPECT_EQ(shop["videosWatched"], json::object());
    EXPECT_EQ(shop["lastCurrencyResetTime"], "2026-05-01T00:00:00");
    EXPECT_EQ(shop["lastDailyDealsResetTime"], "2026-05-01T00:00:00");
    EXPECT_EQ(shop["currentDailyDealsCycle"], Cycle);
    EXPECT_EQ(shop["wasDailyDealsRefreshed"], false);
    ASSERT_EQ(shop["dailyDeals"].size(), 5u);
    struct Slot {
        const char* type;
        int count;
        const char* currency;
        int price;
    };
    // What a slot gives in type and amount, and what it costs, is fixed by its position. A price
    // of 0 with no currency marks the free slot, which is taken for a video.
    const Slot slots[] = {{"Item", 2, "", 0}, {"Item", 5, "SC", 250}, {"Item", 10, "HC", 25},
                          {"Currency", 1000, "HC", 20}, {"Chest", 1, "SC", 400}};
    for (std::size_t i = 0; i < 5; ++i) {
        const json& slot = shop["dailyDeals"][i];
        EXPECT_EQ(slot["rewardData"]["rewardType"], slots[i].type) << i;
        // The item is drawn from the player's pool, so its name is not predictable and can only be
        // checked for being there.
        EXPECT_FALSE(slot["rewardData"]["name"].get<std::string>().empty()) << i << " names what it gives";
        EXPECT_EQ(slot["rewardData"]["count"], slots[i].count) << i;
        EXPECT_EQ(slot["currency"], slots[i].currency) << i;
        EXPECT_EQ(slot["price"], slots[i].price) << i;
        EXPECT_EQ(slot["purchasedTimes"], 0) << i;
    }
    EXPECT_EQ(Shop(me), shop) << "a second read draws nothing anew";
    const json config = Payload(me, "ApplicationStartClient")["applicationData"]["shopConfig"];
    // Compares the whole config, so a field added to what the client receives fails here as well.
    // Each chest has three prices, one for each venue.
    EXPECT_EQ(config, json::parse(R"({"videoForCurrencyResetTime": 1440,
        "videoForCurrencyData": {"SC": {"currencyAmount": 100, "maxWatchTimes": 5}, "HC": {"currencyAmount": 2, "maxWatchTimes": 3}},
        "chestsPrices": {"chest_common": [20, 30, 40], "chest_rare": [60, 90, 120]},
        "dailyDealsResetTime": 1440, "maxAdComponentBuyTimes": 1, "maxCurrencyBuyTimes": 1})"));
}

TEST_F(ShopTitleTest, VideosPayTheirCurrencyUpToTheLimitAndTheNextPeriodStartsAgain) {
    for (int video = 1; video <= 5; ++video) {
        const json answer = Payload(me, "ShopVideoForCurrencyWatched", {{"currency", "SC"}});
        EXPECT_EQ(answer["rewardData"]["count"], 100);
        EXPECT_EQ(answer["rewardData"]["source"], "shop_video");
        // The player starts with 500, so the first video brings him to 600 and the fifth to 1000.
        EXPECT_EQ(answer["rewardData"]["countAfterAdd"], 500 + 100 * video);
        EXPECT_EQ(answer["shopUserData"]["videosWatched"]["SC"], video);
    }
    EXPECT_EQ(Balance(me, "SC"), 1000);
    EXPECT_EQ(VideosTowardTheChest(me), 5) << "each video counts toward the video chest";
    ExpectRefusedUnchanged(me, "ShopVideoForCurrencyWatched", {{"currency", "SC"}});
    // Gems have a limit of their own, three a period, which the five coin videos have not used up.
    for (int video = 1; video <= 3; ++video) Payload(me, "ShopVideoForCurrencyWatched", {{"currency", "HC"}});
    ExpectRefusedUnchanged(me, "ShopVideoForCurrencyWatched", {{"currency", "HC"}});
    // RM is a currency without an entry in videoForCurrencyData, so no video pays it.
    ExpectRefusedUnchanged(me, "ShopVideoForCurrencyWatched", {{"currency", "RM"}});
    ExpectRefusedUnchanged(me, "ShopVideoForCurrencyWatched", {});

    Advance(12 * 3600 - 1);  // 23:59:59, the same period
    ExpectRefusedUnchanged(me, "ShopVideoForCurrencyWatched", {{"currency", "SC"}});
    Advance(1);
    // Midnight starts a new period, and reading the shop is enough to show the counts cleared.
    EXPECT_EQ(Shop(me)["videosWatched"], json::object());
    EXPECT_EQ(Shop(me)["lastCurrencyResetTime"], "2026-05-02T00:00:00");
    EXPECT_EQ(Payload(me, "ShopVideoForCurrencyWatched", {{"currency", "SC"}})["shopUserData"]["videosWatched"]["SC"], 1);
}

TEST_F(ShopTitleTest, AChestCostsItsPriceAtThePlayersVenueAndPaysItsContents) {
    struct Case {
        int trophies;
        int price;
    };
    // Three venues, three prices; the title's own trophies decide the venue.
    for (const Case& c : {Case{0, 20}, Case{100, 30}, Case{300, 40}}) {
        // AddTrophies takes a difference and not a total, so the present count is read first:
        // reaching 300 from 100 adds 200. The first case keeps the new player as he is.
        if (c.trophies > 0) AddTrophies(me, c.trophies - Payload(me, "ApplicationStartClient")["userData"]["matchmakingUserData"]["totalTrophies"].get<int>());
        // Set again for every venue, because the previous chest has changed the balance.
        SetBalance(me, "HC", 100);
        const json answer = Payload(me, "ShopBuyChestForHardCurrency", {{"chestId", "chest_common"}});
        EXPECT_EQ(answer["modifyCurrencyResponse"], (json{{"currency", "HC"}, {"amount", -c.price}})) << c.trophies;
        ASSERT_FALSE(answer["rewards"].empty());
        for (const json& reward : answer["rewards"]) EXPECT_EQ(reward["source"], "chest_common");
        // A chest may itself contain gems, so the expected balance is 100 less the price plus
        // whatever gems were paid out. Checking the price alone would fail on such a draw.
        std::int64_t gems = 100 - c.price;
        for (const json& reward : answer["rewards"])
            if (reward["rewardType"] == "Currency" && reward["name"] == "HC") gems += reward["count"].get<std::int64_t>();
        EXPECT_EQ(Balance(me, "HC"), gems) << c.trophies;
    }
    // The player still stands at the third venue, where the chest costs 40, so 39 is one gem
    // short.
    SetBalance(me, "HC", 39);
    ExpectRefusedUnchanged(me, "ShopBuyChestForHardCurrency", {{"chestId", "chest_common"}});
    // With gems to spare, the next refusals can only be about the chest: one that has no price in
    // the shop, one that does not exist, and an id that is not a text.
    SetBalance(me, "HC", 1000);
    ExpectRefusedUnchanged(me, "ShopBuyChestForHardCurrency", {{"chestId", "chest_victory"}});
    ExpectRefusedUnchanged(me, "ShopBuyChestForHardCurrency", {{"chestId", "chest_unknown"}});
    ExpectRefusedUnchanged(me, "ShopBuyChestForHardCurrency", {{"chestId", 3}});
}

TEST_F(ShopTitleTest, APricedDealIsBoughtOnceAndAFreeOneTakenOnceForAVideo) {
    // Kept because the item in slot 1 is drawn: the reward is compared with the name the shop
    // showed before the purchase.
    const json before = Shop(me);
    const json bought = Payload(me, "ShopBuyDailyDeal", Deal(1));
    EXPECT_EQ(bought["modifyCurrencyResponse"], (json{{"currency", "SC"}, {"amount", -250}}));
    ASSERT_EQ(bought["rewards"].size(), 1u);
    EXPECT_EQ(bought["rewards"][0]["name"], before["dailyDeals"][1]["rewardData"]["name"]);
    EXPECT_EQ(bought["rewards"][0]["source"], "daily_deal");
    EXPECT_EQ(bought["newRewards"]["purchasedTimes"], 1);
    EXPECT_EQ(Shop(me)["dailyDeals"][1]["purchasedTimes"], 1);
    // 500 coins less the price of 250. The next deal builds on this balance.
    EXPECT_EQ(Balance(me, "SC"), 250);
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(1));

    const json chest = Payload(me, "ShopBuyDailyDeal", Deal(3));
    // Slot 3 costs gems and gives 1000 coins, so the coins go from 250 to 1250 with nothing
    // deducted.
    EXPECT_EQ(chest["rewards"], (json::array({{{"rewardType", "Currency"}, {"name", "SC"}, {"count", 1000},
                                               {"source", "daily_deal"}, {"countBeforeAdd", 250}, {"countAfterAdd", 1250}}})));

    const int videos = VideosTowardTheChest(me);
    const json free = Payload(me, "VideoForDailyWatched", Deal(0));
    // A free deal moves no currency, and the answer says so with null, not with an amount of 0.
    EXPECT_TRUE(free["modifyCurrencyResponse"].is_null());
    EXPECT_EQ(free["newRewards"]["purchasedTimes"], 1);
    EXPECT_EQ(VideosTowardTheChest(me), videos) << "a video deal is not counted toward the video chest";
    ExpectRefusedUnchanged(me, "VideoForDailyWatched", Deal(0));

    // The wrong way to take a slot, an old or a future cycle, a slot that is not there, a price not held.
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(0));
    // Slot 2 has a price, so a video does not take it. It stays unbought through the following
    // checks, which rules out an earlier purchase as the cause of their refusals.
    ExpectRefusedUnchanged(me, "VideoForDailyWatched", Deal(2));
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(2, Cycle - 1));
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(2, Cycle + 1));
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(5));
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(-1));
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", {{"slotId", 2}});
    // Slot 2 costs 25 gems, so 24 is one short.
    SetBalance(me, "HC", 24);
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(2));
}

TEST_F(ShopTitleTest, ARefreshRedrawsOnceACycleAndANewCycleDealsEverySlotAgain) {
    // Buys a slot before the refresh, so that the check for 0 purchases shows the count being
    // cleared and not just never raised.
    Payload(me, "ShopBuyDailyDeal", Deal(4));
    const int videos = VideosTowardTheChest(me);
    const json refreshed = Payload(me, "ShopRefreshDailyDeals", {{"cycle", Cycle}});
    EXPECT_EQ(refreshed["wasDailyDealsRefreshed"], true);
    for (const json& slot : refreshed["dailyDeals"]) EXPECT_EQ(slot["purchasedTimes"], 0);
    // The answer equals a fresh read of the shop, so the redrawn deals are the ones stored.
    EXPECT_EQ(refreshed, Shop(me));
    EXPECT_EQ(VideosTowardTheChest(me), videos + 1) << "the refresh is paid with a video";
    ExpectRefusedUnchanged(me, "ShopRefreshDailyDeals", {{"cycle", Cycle}});

    Advance(12 * 3600);
    const json next = Shop(me);
    EXPECT_EQ(next["currentDailyDealsCycle"], Cycle + 1);
    EXPECT_EQ(next["lastDailyDealsResetTime"], "2026-05-02T00:00:00");
    EXPECT_EQ(next["wasDailyDealsRefreshed"], false);
    // A request for yesterday's cycle is refused even though today's refresh is unused, as the
    // last line shows.
    ExpectRefusedUnchanged(me, "ShopRefreshDailyDeals", {{"cycle", Cycle}});
    ExpectRefusedUnchanged(me, "ShopBuyDailyDeal", Deal(4, Cycle));
    EXPECT_EQ(Payload(me, "ShopRefreshDailyDeals", {{"cycle", Cycle + 1}})["wasDailyDealsRefreshed"], true);
}

TEST_F(ShopTitleTest, EveryVideoPaidCallStopsAtTheTitleDaysCap) {
    UseTheDaysVideos(me);
    // Apart from the cap these calls are in order: the currency is paid for videos, slot 0 is free
    // and untaken, and the cycle is today's.
    for (const auto& [function, own] :
         {std::pair<std::string, json>{"ShopVideoForCurrencyWatched", {{"currency", "SC"}}},
          {"VideoForDailyWatched", Deal(0)},
          {"ShopRefreshDailyDeals", {{"cycle", Cycle}}}})
        ExpectRefusedUnchanged(me, function, own, "Too many requests");
    // Gems are no video.
    EXPECT_FALSE(Payload(me, "ShopBuyDailyDeal", Deal(3)).is_null());
    // The other player's day is his own.
    EXPECT_FALSE(Payload(other, "ShopVideoForCurrencyWatched", {{"currency", "SC"}}).is_null());
}

}  // namespace
