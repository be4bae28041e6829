/*
 * Plays the battle pass through the title's functions as a client would, then reads the player's
 * stored pass, gems and season data back. The tests follow a pass from its first state through
 * match reports, token regeneration and a change of season to claims, purchases and advertisement
 * refreshes. SetPass puts the pass in the state a test needs and dates it at the present, so
 * tokens regenerate from that moment. Calls that must fail are also checked for leaving the
 * title's state as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "server/battlepass/BattlePassTitleFixture.h"
#include "base/time/TimeSpan.h"
#include "server/title/TitleSwitches.h"

namespace {

using nlohmann::json;
using BattlePassTests::PassTitleTest;

TEST_F(PassTitleTest, ANewPlayerHoldsAFullPassDatedAtHisStartAndTheSeasonRunsToItsEnd) {
    const json pass = Pass(me);
    EXPECT_EQ(pass["tokens"], 10);
    EXPECT_EQ(pass["level"], 0);
    EXPECT_EQ(pass["experience"], 0);
    EXPECT_EQ(pass["isPremiumActive"], false);
    EXPECT_EQ(pass["claimedFreeRewards"], json::array());
    EXPECT_EQ(pass["lastTokensCalculationTime"], "2026-05-01T12:00:00");
    // The id sent to the client is one above the season index: the rules tests give index 30 for
    // this same moment, and 31 is expected here.
    const json seasons = Payload(me, "ApplicationStartClient")["applicationData"]["seasonsData"];
    EXPECT_EQ(seasons, (json{{"seasonId", 31}, {"recalc", false}, {"seasonEndTime", "2026-05-18T00:00:00"},
                             {"recalcTimeMinutes", 0}}));
}

TEST_F(PassTitleTest, AReportedMatchTurnsTokensIntoExperienceAndRollsLevels) {
    struct Case {
        const char* name;
        int place, tokens, level, experience;
        int tokensAfter, levelAfter, experienceAfter;
    };
    // Venue 0 offers 3 tokens for a win and 1 otherwise.
    for (const Case& c : {Case{"a win takes three", 0, 10, 0, 0, 7, 0, 3},
                          Case{"a loss takes one", 1, 10, 0, 0, 9, 0, 1},
                          Case{"a draw takes a loss's", 2, 10, 0, 0, 9, 0, 1},
                          Case{"no more than the tokens held", 0, 2, 0, 0, 0, 0, 2},
                          Case{"none held, none taken", 0, 0, 0, 4, 0, 0, 4},
                          Case{"the level's need rolls it", 0, 10, 0, 9, 7, 1, 2}}) {
        // All three values are set for each case because SetPass writes over the stored pass, and
        // a value left out would carry over from the case before.
        SetPass(me, {{"tokens", c.tokens}, {"level", c.level}, {"experience", c.experience}});
        PlayMatch();
        // Place 0 is a win, 1 a loss and 2 a draw. The tokens taken become experience one for one,
        // up to those held: a win with 2 tokens gives 2, not 3. In the last case 9 + 3 = 12 meets
        // level 0's need of 10, leaving level 1 with 2.
        Report(me, c.place);
        const json pass = Pass(me);
        EXPECT_EQ(pass["tokens"], c.tokensAfter) << c.name;
        EXPECT_EQ(pass["level"], c.levelAfter) << c.name;
        EXPECT_EQ(pass["experience"], c.experienceAfter) << c.name;
    }
}

TEST_F(PassTitleTest, TokensRegenerateOnReadOverZeroToThreePeriods) {
    SetPass(me, {{"tokens", 2}});
    const std::string start = now.ToString("s");
    struct Step {
        double seconds;
        int tokens;
        const char* last;
    };
    // From 12:00: nothing before 12:30, then a token a period, the started one kept.
    for (const Step& step : {Step{1799, 2, "2026-05-01T12:00:00"}, Step{1, 3, "2026-05-01T12:30:00"},
                             Step{3600 + 900, 5, "2026-05-01T13:30:00"}, Step{900 + 1800 * 2, 8, "2026-05-01T15:00:00"}}) {
        // The steps add up. The third ends at 13:45, two periods after 12:30, so the date moves to
        // 13:30 and 15 minutes stay in hand. The fourth ends at 15:00, three periods after 13:30,
        // and brings 5 tokens to 8. Dating the pass at the time of reading would lose those 15
        // minutes.
        Advance(step.seconds);
        const json pass = Pass(me);
        EXPECT_EQ(pass["tokens"], step.tokens) << "at " << now.ToString("s");
        EXPECT_EQ(pass["lastTokensCalculationTime"], step.last) << "at " << now.ToString("s");
    }
    // Guards the test itself: with a clock that stood still, the steps would prove nothing.
    EXPECT_NE(start, now.ToString("s"));
}

TEST_F(PassTitleTest, ANewSeasonResetsThePassButKeepsItsTokens) {
    // Two minutes before the season's end, with no token period to run out before it.
    Advance(17 * 86400 - 12 * 3600 - 60);
    ASSERT_EQ(now.ToString("s"), "2026-05-17T23:59:00");
    SetPass(me, {{"tokens", 6}, {"level", 5}, {"experience", 4}, {"isPremiumActive", true},
                 {"claimedFreeRewards", {true, false, true}}, {"claimedPremiumRewards", {true}}});
    EXPECT_EQ(Pass(me)["level"], 5) << "the season still runs";
    // The clock passes midnight into the next season. Two minutes are far short of a 30-minute
    // period, so the 6 tokens can neither grow nor hide a reset.
    Advance(120);
    const json pass = Pass(me);
    EXPECT_EQ(pass["level"], 0);
    EXPECT_EQ(pass["experience"], 0);
    EXPECT_EQ(pass["isPremiumActive"], false);
    EXPECT_EQ(pass["claimedFreeRewards"], json::array());
    EXPECT_EQ(pass["claimedPremiumRewards"], json::array());
    EXPECT_EQ(pass["tokens"], 6);
    EXPECT_EQ(Payload(me, "ApplicationStartClient")["applicationData"]["seasonsData"]["seasonId"], 32);
    // Reading resets a pass left from an earlier season. A level gained after that reset has to
    // survive the next read, or progress would vanish each time the pass is looked at.
    SetPass(me, {{"level", 2}});
    EXPECT_EQ(Pass(me)["level"], 2) << "the new season is reset once";
}

TEST_F(PassTitleTest, AClaimPaysTheTracksRewardOnceAndMarksIt) {
    SetPass(me, {{"level", 3}});
    const std::int64_t gems = Gems(me);
    const json currency = Payload(me, "BattlePassClaimReward", {{"level", 3}, {"premium", false}});
    ASSERT_EQ(currency.size(), 1u);
    EXPECT_EQ(currency[0]["name"], "HC");
    EXPECT_EQ(currency[0]["count"], 5);
    EXPECT_EQ(currency[0]["source"], "battle_pass");
    EXPECT_EQ(Gems(me), gems + 5);

    const json chest = Payload(me, "BattlePassClaimReward", {{"level", 1}, {"premium", false}});
    ASSERT_FALSE(chest.empty());
    EXPECT_EQ(chest[0]["name"], "SC") << "a chest's soft currency comes first";
    for (const json& reward : chest) EXPECT_EQ(reward["source"], "chest_common") << reward.dump();
    // The list is indexed by level from 0. Claiming level 3 first stretches it to four entries,
    // with false for the levels skipped, and claiming level 1 then marks its own place.
    EXPECT_EQ(Pass(me)["claimedFreeRewards"], (json{false, true, false, true}));
    EXPECT_EQ(Pass(me)["claimedPremiumRewards"], json::array());
}

TEST_F(PassTitleTest, ACheatingClaimIsRefusedAndKeepsNothing) {
    // Level 3 is reached and level 0 already claimed, so each request below breaks a rule of its
    // own. They all get the same text, which does not tell the caller which rule it was.
    SetPass(me, {{"level", 3}, {"claimedFreeRewards", {true}}});
    for (const json& own : {json{{"level", 4}, {"premium", false}},    // not reached
                            json{{"level", 0}, {"premium", false}},    // claimed
                            json{{"level", 1}, {"premium", true}},     // premium without the pass
                            json{{"level", -1}, {"premium", false}},   // out of range
                            json{{"level", 10}, {"premium", false}},   // out of range
                            json{{"level", "1"}, {"premium", false}},  // not a number
                            json{{"level", 1}}})                       // no track
        ExpectRefusedUnchanged(me, "BattlePassClaimReward", own);
}

TEST_F(PassTitleTest, APremiumClaimNeedsThePremiumPass) {
    SetPass(me, {{"level", 1}, {"isPremiumActive", true}});
    const json rewards = Payload(me, "BattlePassClaimReward", {{"level", 0}, {"premium", true}});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["count"], 10);
    // The braces make a one-element array, the claim list with level 0 marked, not a plain true.
    EXPECT_EQ(Pass(me)["claimedPremiumRewards"], json{true});
    ExpectRefusedUnchanged(me, "BattlePassClaimReward", {{"level", 0}, {"premium", true}});
}

TEST_F(PassTitleTest, ALevelIsSoldForGemsBelowTheTop) {
    // The starting 20 gems are short of the 30 a level costs, so the first purchase fails on
    // price.
    ASSERT_EQ(Gems(me), 20);
    ExpectRefusedUnchanged(me, "BattlePassBuyLevel", json::object());
    SetGems(me, 100);
    SetPass(me, {{"level", 2}, {"experience", 5}});
    EXPECT_EQ(Payload(me, "BattlePassBuyLevel"), (json{{"VirtualCurrency", "HC"}, {"BalanceChange", -30}}));
    EXPECT_EQ(Gems(me), 70);
    EXPECT_EQ(Pass(me)["level"], 3);
    // A bought level leaves the experience alone: the 5 points count toward level 3 as they did
    // toward level 2.
    EXPECT_EQ(Pass(me)["experience"], 5);
    // The 70 gems left would pay for another level, so this refusal comes from level 9 being the
    // last.
    SetPass(me, {{"level", 9}});
    ExpectRefusedUnchanged(me, "BattlePassBuyLevel", json::object());
}

TEST_F(PassTitleTest, PremiumIsSoldForGemsOnce) {
    // One gem short of the price of 300.
    SetGems(me, 299);
    ExpectRefusedUnchanged(me, "BattlePassBuyPremiumForHardCurrency", json::object());
    // Enough for two purchases. The 350 left over show that the second is refused because premium
    // is already active, not for want of gems.
    SetGems(me, 650);
    EXPECT_EQ(Payload(me, "BattlePassBuyPremiumForHardCurrency"), (json{{"VirtualCurrency", "HC"}, {"BalanceChange", -300}}));
    EXPECT_EQ(Gems(me), 350);
    EXPECT_EQ(Pass(me)["isPremiumActive"], true);
    ExpectRefusedUnchanged(me, "BattlePassBuyPremiumForHardCurrency", json::object());
}

TEST_F(PassTitleTest, AnAdvertisementFillsTheTokensThreeTimesATitleDay) {
    for (int refresh = 0; refresh < 3; ++refresh) {
        SetPass(me, {{"tokens", refresh}});
        // The answer is the count after filling, not the tokens added: with 1 held, 9 are added
        // and 10 is answered.
        EXPECT_EQ(Payload(me, "BattlePassAdTokenRefresh"), 10);
        EXPECT_EQ(Pass(me)["tokens"], 10);
    }
    SetPass(me, {{"tokens", 1}});
    ExpectRefusedUnchanged(me, "BattlePassAdTokenRefresh", json::object(), "Too many requests");
    // From noon to midnight, where the day number changes. Regeneration could fill the pass in
    // those hours too, so what matters is that the call is accepted.
    Advance(12 * 3600);
    EXPECT_EQ(Payload(me, "BattlePassAdTokenRefresh"), 10) << "a new title day";
}

TEST_F(PassTitleTest, AnAdvertisementRefreshCountsTowardTheDaysVideoCap) {
    // Whole days in the clock's ticks. The division drops the time of day, so the number changes
    // at midnight.
    const auto today = now.Ticks() / Halvoran::TimeSpan::TicksPerDay;
    PutRecord(me, "videoCallsTitleData", {{"day", today}, {"calls", 30}});
    ExpectRefusedUnchanged(me, "BattlePassAdTokenRefresh", json::object(), "Too many requests");
    // With 29 calls counted, one more fits under the cap of 30. The refusal after it must come
    // from the video cap, since just one of the day's three refreshes has been used.
    PutRecord(me, "videoCallsTitleData", {{"day", today}, {"calls", 29}});
    EXPECT_EQ(Payload(me, "BattlePassAdTokenRefresh"), 10);
    ExpectRefusedUnchanged(me, "BattlePassAdTokenRefresh", json::object(), "Too many requests");
}

TEST_F(PassTitleTest, TheMaxLevelDebugCallAnswersOnlyBehindTheDebugSwitch) {
    SetPass(me, {{"level", 2}, {"experience", 3}});
    ExpectRefusedUnchanged(me, "BattlePassMaxLevelDebug", json::object(), "Debug functions are disabled");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // The switch is not part of the fixture and would carry over into later tests, so it is on for
    // this one call and off again before the answer is checked.
    const json envelope = Call(me, "BattlePassMaxLevelDebug");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    EXPECT_EQ(envelope["data"], "TRUE");
    // Level 9 is the last of the ten, counted from 0, and the 3 points of experience are cleared
    // with the jump.
    EXPECT_EQ(Pass(me)["level"], 9);
    EXPECT_EQ(Pass(me)["experience"], 0);
}

}  // namespace
