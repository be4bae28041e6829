/*
 * Feeds the client's upgrade and currency rules with the cases of a JSON file and compares the
 * results with those written there. The second test derives the top level of each table and checks
 * that the upgrade check and the copy cap agree with it. Both tests stop early if the file could
 * not be read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/currency/CurrencyRules.h"
#include "backend/inventory/UpgradeRules.h"

namespace EconomyMirrorTests {
namespace {

using Halvoran::GameBackend::CurrencyRules;
using Halvoran::GameBackend::ItemUpgradeData;
using Halvoran::GameBackend::UpgradeRules;
using nlohmann::json;

// The one case table the title's rules are checked against too.
json Cases() {
    // Without the variable the path is relative to the working directory.
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/tests/fixtures/economy_rules_cases.json");
    // Not a fatal check, since those need a function returning void. A missing file gives empty
    // text, which parses to a discarded value because exceptions are switched off, and the
    // callers' is_object check ends the test.
    EXPECT_TRUE(file) << "the case table is missing";
    return json::parse(std::string(std::istreambuf_iterator<char>(file), {}), nullptr, false);
}

std::vector<ItemUpgradeData> Table(const json& cases, const std::string& name) {
    // Access to a const json does not create missing keys, so the table and both columns must
    // exist, with a price for each copy count.
    const json& table = cases["tables"][name];
    std::vector<ItemUpgradeData> steps;
    for (std::size_t i = 0; i < table["itemsNeeded"].size(); ++i)
        steps.push_back({table["itemsNeeded"][i].get<std::int32_t>(), table["softCurrencyNeeded"][i].get<std::int64_t>()});
    return steps;
}

// A null in the file means the rule gives no result, which differs from a result of 0 coins.
std::optional<std::int64_t> Coins(const json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<std::int64_t>();
}

TEST(EconomyRulesMirrorTest, TheClientComputesEveryCaseAsTheTitleDoes) {
    const json cases = Cases();
    ASSERT_TRUE(cases.is_object());
    for (const json& c : cases["cap"])
        EXPECT_EQ(UpgradeRules::CopyCap(Table(cases, c["table"]), c["level"]), c["cap"].get<std::int64_t>()) << c["name"];
    for (const json& c : cases["conversion"])
        EXPECT_EQ(UpgradeRules::ConversionCoins(c["surplus"], c["rate"]), Coins(c["coins"])) << c["name"];
    for (const json& c : cases["upgrade"])
        EXPECT_EQ(UpgradeRules::CanUpgrade(Table(cases, c["table"]), c["level"], c["copies"], c["coins"]),
                  c["allowed"].get<bool>())
            << c["name"];
    for (const json& c : cases["exchange"])
        EXPECT_EQ(CurrencyRules::ExchangeCoins(c["gems"], c["ratio"]), Coins(c["coins"])) << c["name"];
    for (const json& c : cases["premiumBonus"])
        EXPECT_EQ(CurrencyRules::WinPrize(c["prize"], c["premium"], c["bonus"].get<float>()), c["coins"].get<std::int64_t>())
            << c["name"];
}

// The level an item is drawn maxed at is the level the upgrade check (the client's, and by the
// shared cases the title's) first refuses, however many copies and coins the player holds.
TEST(EconomyRulesMirrorTest, TheMaxedLevelIsWhereEveryTableRefusesTheUpgrade) {
    const json cases = Cases();
    ASSERT_TRUE(cases.is_object());
    constexpr std::int64_t Plenty = 1'000'000'000;
    for (const auto& [name, ignored] : cases["tables"].items()) {
        const auto table = Table(cases, name);
        const std::int32_t top = UpgradeRules::MaxLevel(table);
        EXPECT_FALSE(UpgradeRules::CanUpgrade(table, top, Plenty, Plenty)) << name;
        // An empty table has top level 0, and there is no level below it to try.
        if (top > 0) {
            EXPECT_TRUE(UpgradeRules::CanUpgrade(table, top - 1, Plenty, Plenty)) << name;
        }
        EXPECT_EQ(UpgradeRules::CopyCap(table, top), 0) << name;
    }
    // Six entries, as the economy's tables have: a level-4 item is maxed, not ready.
    EXPECT_EQ(UpgradeRules::MaxLevel(Table(cases, "common")), 4);
    EXPECT_EQ(UpgradeRules::MaxLevel(Table(cases, "empty")), 0);
}

}  // namespace
}  // namespace EconomyMirrorTests
