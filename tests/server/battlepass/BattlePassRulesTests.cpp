/*
 * Checks the battle pass arithmetic directly, with no title, player or store behind it: token
 * regeneration, season bounds, experience and the loading of the shipped tables. Token cases come
 * from a JSON fixture, while seasons and experience use the shipped pass. The rules take the time
 * as an argument, so each case states its own moment.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "server/battlepass/BattlePassRules.h"
#include "server/economy/EconomyContent.h"

namespace {

using nlohmann::json;
using Halvoran::DateTime;
namespace Rules = Server::BattlePass::Rules;

// A text that does not parse fails the test but does not stop it, so the message names the bad
// text and the remaining cases still run.
DateTime Utc(const std::string& text) {
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParseExact(text, "s", parsed)) << text;
    return DateTime::SpecifyKind(parsed, Halvoran::DateTimeKind::Utc);
}

// Lays a case's overrides over the table's common pass, working on a copy so that one case does
// not leak into the next. Four fields are carried over, and an override of another one would have
// no effect until it is read here. A missing field throws, as a JSON null does not convert to a
// number.
Server::BattlePassTable PassOf(const json& base, const json& overrides) {
    json merged = base;
    if (overrides.is_object()) merged.update(overrides);
    Server::BattlePassTable pass;
    pass.maxTokens = merged["maxTokens"];
    pass.maxTokensMultiplierPremium = merged["maxTokensMultiplierPremium"].get<float>();
    pass.tokensRegenerationValue = merged["tokensRegenerationValue"];
    pass.tokenRegenerationTime = merged["tokenRegenerationTime"].get<float>();
    return pass;
}

// The one case table the title's and the client's token arithmetic are both checked against.
TEST(BattlePassRulesTest, EveryCaseOfTheSharedTokenTableHolds) {
    const auto text = ServerTests::SourceFile("tests/fixtures/battle_pass_token_cases.json");
    ASSERT_TRUE(text) << "the case table is missing";
    const json table = json::parse(*text);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(table["cases"].empty());
    for (const json& c : table["cases"]) {
        const auto pass = PassOf(table["pass"], c.value("pass", json::object()));
        Rules::TokenState state{c["tokens"], Utc(c["last"])};
        // The state is changed in place, while the return value says whether a refresh took place.
        // Both are compared, along with the date that the next refresh counts from.
        const bool refreshed = Rules::RefreshTokens(pass, c["premium"], state, Utc(c["now"]));
        EXPECT_EQ(refreshed, c["refreshed"].get<bool>()) << c["name"];
        EXPECT_EQ(state.tokens, c["tokensAfter"].get<int>()) << c["name"];
        EXPECT_EQ(state.lastTokensCalculationTime.ToString("s"), c["lastAfter"].get<std::string>()) << c["name"];
    }
}

TEST(BattlePassRulesTest, SeasonsRunTwentyEightDaysFromTheOrigin) {
    const auto tables = ServerTests::ShippedTables();
    const auto& pass = tables->battlePass;
    struct Case {
        const char* now;
        std::int64_t season;
        const char* end;
    };
    for (const Case& c : {Case{"2024-01-01T00:00:00", 0, "2024-01-29T00:00:00"},
                          Case{"2024-01-28T23:59:59", 0, "2024-01-29T00:00:00"},
                          Case{"2024-01-29T00:00:00", 1, "2024-02-26T00:00:00"},
                          Case{"2023-12-31T23:00:00", 0, "2024-01-29T00:00:00"},
                          Case{"2026-05-01T12:00:00", 30, "2026-05-18T00:00:00"}}) {
        // A season's end belongs to the next season: one second before 29 January is season 0,
        // midnight itself is season 1. An hour before the origin still counts as season 0. For 1
        // May 2026, 851 days have passed, 851 / 28 gives 30, and the season ends after 31 * 28 =
        // 868 days, on 18 May.
        const auto season = Rules::SeasonIndex(pass, Utc(c.now));
        EXPECT_EQ(season, c.season) << c.now;
        EXPECT_EQ(Rules::SeasonEnd(pass, season).ToString("s"), c.end) << c.now;
    }
}

TEST(BattlePassRulesTest, ExperienceRollsLevelsAndStopsAtTheLastLevelsNeed) {
    const auto tables = ServerTests::ShippedTables();
    struct Case {
        const char* name;
        int level, experience, added, levelAfter, experienceAfter;
    };
    for (const Case& c : {Case{"short of the need", 0, 0, 9, 0, 9},
                          Case{"the need exactly", 0, 7, 3, 1, 0},
                          Case{"three levels at once", 0, 5, 27, 3, 0},
                          Case{"into the last level", 8, 17, 3, 9, 2},
                          Case{"the last level stops at its need", 9, 15, 10, 9, 20},
                          Case{"nothing added", 4, 3, 0, 4, 3}}) {
        // AddExperience changes both values in place, so it works on copies of the constant case.
        int level = c.level;
        int experience = c.experience;
        // Meeting a need exactly rolls the level: 7 + 3 = 10 gives level 1 with 0. What is left
        // over carries on, so at level 8 a need of 18 turns 17 + 3 into level 9 with 2. The last
        // level has nowhere to roll, and 15 + 10 is cut to its need of 20.
        Rules::AddExperience(tables->battlePass, level, experience, c.added);
        EXPECT_EQ(level, c.levelAfter) << c.name;
        EXPECT_EQ(experience, c.experienceAfter) << c.name;
    }
}

// Pins shipped values that the title tests rely on, such as the prices of 30 and 300 and the ten
// levels, so a change to the economy shows up here by name.
TEST(BattlePassRulesTest, ThePassTheTitleSeedsIsTheEconomysAndAPeriodOfNoLengthIsRefused) {
    const auto tables = ServerTests::ShippedTables();
    const auto& pass = tables->battlePass;
    EXPECT_EQ(pass.Levels(), 10);
    EXPECT_EQ(pass.hardCurrencyCostForLevel, 30);
    EXPECT_EQ(pass.hardCurrencyCostForPremium, 300);
    EXPECT_EQ(pass.maxTokens, 10);
    EXPECT_EQ(pass.tokenRegenerationTime, 1800.0f);
    EXPECT_EQ(pass.adTokenRefreshesPerDay, 3);
    EXPECT_EQ(tables->trophyRoad.trophiesNeeded, (std::vector<int>{20, 60, 100, 200, 300}));
    ASSERT_NE(tables->chests.Chest("chest_rare"), nullptr);
    EXPECT_TRUE(tables->chests.Chest("chest_rare")->byRarity);
    EXPECT_FALSE(tables->chests.Chest("chest_common")->byRarity);
    EXPECT_EQ(tables->chests.victoryChestId, "chest_victory");

    const std::string seed = ServerTests::ShippedResource(Server::TitleTables::SeedPath).value();
    for (const double period : {0.0, -1800.0}) {
        // Parsed anew for each period, so the period is the one thing that differs from the
        // shipped config.
        json config = json::parse(ServerTests::ShippedResource(Server::TitleTables::ConfigPath).value());
        config["PlayFabBattlePassConfig"]["battlePass"]["tokenRegenerationTime"] = period;
        try {
            Server::TitleTables::Parse(config.dump(), seed);
            ADD_FAILURE() << "a period of " << period << " s was seeded";
        } catch (const std::runtime_error& error) {
            // The message has to name the field, or a refusal for some unrelated reason would pass
            // for this one.
            EXPECT_NE(std::string(error.what()).find("tokenRegenerationTime"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
