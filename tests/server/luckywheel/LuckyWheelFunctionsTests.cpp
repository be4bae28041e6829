/*
 * Spins the lucky wheel through its title function and checks what each spin costs, wins and
 * leaves in the player's record. A free spin is counted per four-hour interval and a token spin
 * takes one token; Advance moves the clock from one interval to the next. Tokens and early resets
 * come from developer functions, which answer only while a global switch is on. The last test
 * draws many times to compare the results with the slot weights.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/luckywheel/LuckyWheelFunctions.h"
#include "server/shop/ShopTitleFixture.h"
#include "server/title/TitleRandom.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;

// Debug turns the global switch on for a single call and off again, so calls outside it meet the
// state that players have. ExpectSpinRefused checks both the refusal and that the title is
// unchanged.
class WheelTitleTest : public ShopTests::ShopTitleTest {
public:
    json Wheel(const Player& caller) { return UserData(caller)["luckyWheelUserData"]; }
    json Debug(const Player& caller, const std::string& function, const json& own = json::object()) {
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
        json answer = Payload(caller, function, own);
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
        return answer;
    }
    void ExpectSpinRefused(bool free) {
        // Read once before the snapshot, so that whatever the read itself stores is already in it
        // and can't be taken for a change made by the spin.
        Wheel(me);
        const std::string before = Snapshot();
        EXPECT_EQ(Refusal(me, "LuckyWheelClaimReward", {{"free", free}}), "Invalid parameters") << free;
        EXPECT_EQ(Snapshot(), before) << "a refused spin changed the title";
    }
};

TEST_F(WheelTitleTest, ANewPlayerHasTheRunningIntervalsFreeSpinAndNoTokens) {
    // Intervals of four hours from 2024-01-01: one starts at 12:00.
    EXPECT_EQ(Wheel(me), (json{{"ConsumedFreeClaims", 0}, {"IntervalStartTime", "2026-05-01T12:00:00"}, {"Tokens", 0}}));
    // To 15:59:59, the last second of the interval that began at 12:00.
    Advance(4 * 3600 - 1);
    EXPECT_EQ(Wheel(me)["IntervalStartTime"], "2026-05-01T12:00:00");
}

TEST_F(WheelTitleTest, OneFreeSpinAnIntervalAndTokenSpinsWhileTokensLast) {
    const json spin = Payload(me, "LuckyWheelClaimReward", {{"free", true}});
    const int index = spin["RewardIndex"].get<int>();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 8);
    EXPECT_FALSE(spin["Rewards"].empty());
    EXPECT_EQ(spin["UserData"]["ConsumedFreeClaims"], 1);
    EXPECT_EQ(spin["UserData"], Wheel(me));
    ExpectSpinRefused(true);
    // The free spin may itself have won tokens, and then a token spin would rightly be accepted.
    if (spin["UserData"]["Tokens"] == 0) ExpectSpinRefused(false);

    // Makes sure that at least one token is there, whatever the free spin won.
    Debug(me, "LuckyWheelUpdateTokens", {{"amount", 2}});
    const int tokens = Wheel(me)["Tokens"].get<int>();
    const json paid = Payload(me, "LuckyWheelClaimReward", {{"free", false}});
    // The token slot pays one back into the same record.
    const int won = paid["Rewards"][0]["rewardType"] == "Token" ? paid["Rewards"][0]["count"].get<int>() : 0;
    // With 2 tokens, a spin that wins something else leaves 1; one that wins a single token leaves
    // 2 - 1 + 1 = 2.
    EXPECT_EQ(paid["UserData"]["Tokens"], tokens - 1 + won);
    EXPECT_EQ(paid["UserData"]["ConsumedFreeClaims"], 1) << "a token spin leaves the free spin count";

    Advance(4 * 3600);
    EXPECT_EQ(Wheel(me)["ConsumedFreeClaims"], 0);
    EXPECT_EQ(Wheel(me)["IntervalStartTime"], "2026-05-01T16:00:00");
    EXPECT_EQ(Payload(me, "LuckyWheelClaimReward", {{"free", true}})["UserData"]["ConsumedFreeClaims"], 1);
}

TEST_F(WheelTitleTest, ASpinWithoutTheKeyOrWithOthersIsRefused) {
    // The request must be exactly one boolean "free": an absent key, a number in its place and an
    // additional key are all refused.
    for (const json& own : {json::object(), json{{"free", 1}}, json{{"free", true}, {"PlayFabId", "other"}}}) {
        const std::string before = Snapshot();
        EXPECT_EQ(Refusal(me, "LuckyWheelClaimReward", own), "Invalid parameters") << own.dump();
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(WheelTitleTest, TheDeveloperOptionsAnswerOnlyWithTheSwitchOn) {
    Wheel(me);
    for (const auto& [function, own] : {std::pair<std::string, json>{"LuckyWheelResetUserData", json::object()},
                                        {"LuckyWheelUpdateTokens", {{"amount", 5}}},
                                        {"LuckyWheelForceResetSoon", json::object()}}) {
        const std::string before = Snapshot();
        EXPECT_EQ(Refusal(me, function, own), "Debug functions are disabled") << function;
        EXPECT_EQ(Snapshot(), before) << function;
    }

    EXPECT_EQ(Debug(me, "LuckyWheelUpdateTokens", {{"amount", 5}})["UserData"]["Tokens"], 5);
    // The amount is added, not set: 5 - 9 would be -4 and is held at 0.
    EXPECT_EQ(Debug(me, "LuckyWheelUpdateTokens", {{"amount", -9}})["UserData"]["Tokens"], 0) << "never below 0";
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // The switch is on here, so the refusal is about the amount and not about the function being
    // disabled.
    EXPECT_EQ(Refusal(me, "LuckyWheelUpdateTokens", {{"amount", 100001}}), "Invalid parameters");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);

    // Uses up the free spin, so that the reset below can be seen in the count.
    Payload(me, "LuckyWheelClaimReward", {{"free", true}});
    Advance(600);
    // A minute left of the running interval, then the next one starts.
    const json soon = Debug(me, "LuckyWheelForceResetSoon")["UserData"];
    // The clock stands at 12:10:00. To end the interval at 12:11:00 its start is moved to four
    // hours before that, 08:11:00.
    EXPECT_EQ(soon["IntervalStartTime"], "2026-05-01T08:11:00");
    EXPECT_EQ(soon["ConsumedFreeClaims"], 1);
    Advance(59);
    EXPECT_EQ(Wheel(me)["ConsumedFreeClaims"], 1);
    Advance(1);
    EXPECT_EQ(Wheel(me)["ConsumedFreeClaims"], 0);
    // The next interval goes back to the regular grid and starts at 12:00:00, not at 12:11:00.
    EXPECT_EQ(Wheel(me)["IntervalStartTime"], "2026-05-01T12:00:00");

    Debug(me, "LuckyWheelUpdateTokens", {{"amount", 3}});
    // The reset takes the three tokens as well as the count.
    EXPECT_EQ(Debug(me, "LuckyWheelResetUserData")["UserData"],
              (json{{"ConsumedFreeClaims", 0}, {"IntervalStartTime", "2026-05-01T12:00:00"}, {"Tokens", 0}}));
}

// The slots' weights as shipped: a seeded run of draws must fit them (chi-square, 7 degrees of
// freedom, 0.1 % level).
TEST_F(WheelTitleTest, ASeededRunOfDrawsFitsTheSlotWeights) {
    const auto tables = ::Server::TitleTables::Current();
    const auto& wheel = tables->luckyWheel;
    ASSERT_EQ(wheel.Rewards.size(), 8u);
    constexpr int Draws = 20000;
    std::array<int, 8> seen{};
    // at() checks the index, so a draw outside the eight slots throws instead of writing past the
    // array.
    for (int draw = 0; draw < Draws; ++draw) ++seen.at(::Server::LuckyWheel::DrawSlotIndex(wheel));
    double total = 0;
    for (const auto& slot : wheel.Rewards) total += slot.Probability;
    double chiSquare = 0;
    for (std::size_t slot = 0; slot < 8; ++slot) {
        // Dividing by the total lets the weights add up to any sum. A slot with a quarter of the
        // total weight is expected 5000 times in 20000.
        const double expected = Draws * wheel.Rewards[slot].Probability / total;
        // Seen 5050 times against 5000 expected, a slot adds 50 * 50 / 5000 = 0.5. The division
        // needs every slot to have a weight above zero.
        chiSquare += (seen[slot] - expected) * (seen[slot] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 24.32);

    // And through the spins themselves: every slot of a seeded run of token spins is one of the
    // wheel's, with its reward.
    Debug(me, "LuckyWheelUpdateTokens", {{"amount", 200}});
    std::array<int, 8> spun{};
    // Each spin costs one token and winnings only add to them, so 200 tokens last for all 200
    // spins.
    for (int spin = 0; spin < 200; ++spin) {
        const json answer = Payload(me, "LuckyWheelClaimReward", {{"free", false}});
        // Read as unsigned: a negative index would become a huge number, so the one upper bound
        // catches both.
        const auto index = answer["RewardIndex"].get<std::size_t>();
        ASSERT_LT(index, 8u);
        ++spun[index];
        const auto& reward = wheel.Rewards[index].Reward;
        if (reward.rewardType != "Chest") {
            ASSERT_EQ(answer["Rewards"].size(), 1u);
            EXPECT_EQ(answer["Rewards"][0]["name"], reward.name);
            EXPECT_EQ(answer["Rewards"][0]["source"], "luckywheel");
        } else {
            // A chest is answered by its contents, any number of them, and each names the chest as
            // its source instead of the wheel.
            for (const json& content : answer["Rewards"]) EXPECT_EQ(content["source"], reward.name);
        }
    }
    EXPECT_GT(spun[0], spun[7]) << "the common slot comes up more often than the rarest";
}

}  // namespace
