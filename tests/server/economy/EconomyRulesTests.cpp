/*
 * Checks the pure economy rules against a table of cases in a fixture file, the shipped tables
 * against fixed numbers, and the reloading of changed content. The small helpers turn the JSON of
 * the cases into the types the rules take and return. The reload test replaces the content source
 * for the whole process and must put it back at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "server/economy/EconomyRules.h"
#include "server/economy/EconomyContent.h"

namespace {

using nlohmann::json;
namespace Rules = Server::Economy::Rules;

// The one case table the title's and the client's rules are both checked against.
json Cases() {
    // The path is relative to the source tree, not to the folder the test runs in.
    const auto text = ServerTests::SourceFile("tests/fixtures/economy_rules_cases.json");
    EXPECT_TRUE(text) << "the case table is missing";
    return json::parse(text.value_or("{}"));
}

// Joins two parallel lists into steps, the index being the level. softCurrencyNeeded therefore
// needs an entry for each index of itemsNeeded.
std::vector<Server::UpgradeStep> Table(const json& cases, const std::string& name) {
    const json& table = cases["tables"][name];
    std::vector<Server::UpgradeStep> steps;
    for (std::size_t i = 0; i < table["itemsNeeded"].size(); ++i)
        steps.push_back({table["itemsNeeded"][i].get<std::int64_t>(), table["softCurrencyNeeded"][i].get<std::int64_t>()});
    return steps;
}

// A null in the case table means that the rule must return no value, which is different from
// returning 0 coins.
std::optional<std::int64_t> Coins(const json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<std::int64_t>();
}

TEST(EconomyRulesTest, EveryCaseOfTheSharedTableHolds) {
    const json cases = Cases();
    for (const json& c : cases["cap"])
        EXPECT_EQ(Rules::CopyCap(Table(cases, c["table"]), c["level"]), c["cap"].get<std::int64_t>()) << c["name"];
    for (const json& c : cases["conversion"])
        EXPECT_EQ(Rules::ConversionCoins(c["surplus"], c["rate"]), Coins(c["coins"])) << c["name"];
    for (const json& c : cases["upgrade"])
        EXPECT_EQ(Rules::CanUpgrade(Table(cases, c["table"]), c["level"], c["copies"], c["coins"]), c["allowed"].get<bool>())
            << c["name"];
    for (const json& c : cases["exchange"])
        EXPECT_EQ(Rules::ExchangeCoins(c["gems"], c["ratio"]), Coins(c["coins"])) << c["name"];
    for (const json& c : cases["premiumBonus"])
        EXPECT_EQ(Rules::WinCoins(c["prize"], c["premium"], c["bonus"].get<float>()), c["coins"].get<std::int64_t>())
            << c["name"];
}

TEST(EconomyRulesTest, TheShippedTablesHoldTheEconomysNumbers) {
    const auto tables = ServerTests::ShippedTables();
    EXPECT_EQ(tables->wallet.hardCurrencyToSoftExchangeRatio, 100);
    ASSERT_EQ(tables->wallet.newAccount.size(), 2u);
    EXPECT_EQ(tables->wallet.newAccount[0], (std::pair<std::string, std::int64_t>{"SC", 500}));
    EXPECT_EQ(tables->wallet.newAccount[1], (std::pair<std::string, std::int64_t>{"HC", 20}));
    EXPECT_FALSE(tables->wallet.allowAddUserVirtualCurrency);
    std::set<std::string> types;
    // The set keeps one entry for each type however many items share it, so its size is the number
    // of starters to expect.
    for (const auto& item : tables->inventory.items) types.insert(item.type);
    EXPECT_EQ(tables->inventory.Starters().size(), types.size()) << "one starter of each type";
    EXPECT_EQ(tables->matchmaking.venues.size(), 3u);
    EXPECT_EQ(tables->matchmaking.minMatchSeconds, 20);
    EXPECT_EQ(tables->matchmaking.botNames.size(), 20u);
}

TEST(EconomyRulesTest, AChangedContentIsReadAgainAndABrokenOneKeepsTheLastTables) {
    std::string seed = ServerTests::ShippedResource(Server::TitleTables::SeedPath).value();
    // The source holds a reference to seed, so assigning a new text to seed changes what the next
    // call of Current finds.
    Server::TitleTables::SetContentSource([&seed](std::string_view path) -> std::optional<std::string> {
        if (path == Server::TitleTables::SeedPath) return seed;
        return ServerTests::ShippedResource(path);
    });
    const auto first = Server::TitleTables::Current();
    EXPECT_EQ(first->matchmaking.minMatchSeconds, 20);
    // This compares the returned pointers, so a second parse with equal contents would still fail.
    EXPECT_EQ(Server::TitleTables::Current(), first) << "the same content is not read again";

    json patched = json::parse(ServerTests::ShippedResource(Server::TitleTables::SeedPath).value());
    patched["matchmaking"]["minMatchSeconds"] = 30;
    seed = patched.dump();
    EXPECT_EQ(Server::TitleTables::Current()->matchmaking.minMatchSeconds, 30);

    seed = "{ broken";
    // The broken text leaves the last good tables in force, with the patched 30 and not the
    // shipped 20.
    EXPECT_EQ(Server::TitleTables::Current()->matchmaking.minMatchSeconds, 30);
    // Must come before seed goes out of scope, since the source refers to it.
    Server::TitleTables::SetContentSource({});
}

}  // namespace
