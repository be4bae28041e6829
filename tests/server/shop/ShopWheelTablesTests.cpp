/*
 * Checks how the shop and lucky wheel tables are parsed, once from the shipped content and once
 * from copies broken in a single place. Both tests load the two JSON documents from disk through
 * Shipped and hand them, dumped back to text, to TitleTables::Parse. The second test expects a
 * std::runtime_error whose text holds a phrase pointing at the broken node.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;

// Without HALVORAN_SOURCE_DIR the path starts at the working directory. A file that cannot be
// opened gives an empty text, on which json::parse throws, so a wrong folder fails the test.
json Shipped(const std::string& path) {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/resources/" + path + ".json", std::ios::binary);
    return json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST(ShopWheelTablesTest, TheShippedShopAndWheelAreRead) {
    const auto tables = ::Server::TitleTables::Parse(Shipped("Core/config").dump(), Shipped("Title/TitleSeed").dump());
    ASSERT_TRUE(tables.shop.Defined());
    ASSERT_NE(tables.shop.Chest("chest_rare"), nullptr);
    EXPECT_EQ(tables.shop.Chest("chest_rare")->prices, (std::vector<int>{60, 90, 120}));
    EXPECT_EQ(tables.shop.dailyDeals.size(), 5u);
    EXPECT_TRUE(tables.shop.dailyDeals[0].IsFree());
    EXPECT_FALSE(tables.shop.dailyDeals[1].IsFree());
    ASSERT_TRUE(tables.luckyWheel.Defined());
    EXPECT_EQ(tables.luckyWheel.Interval, 14400);
    EXPECT_EQ(tables.luckyWheel.Rewards.size(), 8u);
    EXPECT_TRUE(tables.luckyWheel.Rewards[7].IsSpecial);
}

// Content the title cannot serve is refused when it is seeded, naming where it is wrong.
TEST(ShopWheelTablesTest, ContentThatCannotBeServedIsRefusedAtSeeding) {
    struct Case {
        const char* name;
        std::function<void(json& config, json& seed)> spoil;
        const char* names;
    };
    const Case cases[] = {
        {"a chest without a price", [](json&, json& seed) { seed["shop"]["shopConfig"]["chestsPrices"]["chest_rare"] = json::array(); },
         "chestsPrices.chest_rare holds no price"},
        {"a video period of no length", [](json&, json& seed) { seed["shop"]["shopConfig"]["videoForCurrencyResetTime"] = 0; },
         "periods of at least one minute"},
        {"a refresh of a slot not there", [](json&, json& seed) { seed["shop"]["refreshedSlots"] = {0, 5}; },
         "refreshedSlots"},
        {"a wheel interval of no length", [](json& config, json&) { config["PlayFabLuckyWheelConfig"]["luckyWheelConfig"]["Interval"] = 0; },
         "Interval must be at least 1"},
        {"a wheel nothing can be drawn from",
         [](json& config, json&) {
             // The probability of the whole list is zeroed, since a single slot above 0 could
             // still be drawn.
             for (json& slot : config["PlayFabLuckyWheelConfig"]["luckyWheelConfig"]["Rewards"]) slot["Probability"] = 0;
         },
         "no slot that can be drawn"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, so one case's damage does not leak into the next.
        json config = Shipped("Core/config");
        json seed = Shipped("Title/TitleSeed");
        c.spoil(config, seed);
        try {
            ::Server::TitleTables::Parse(config.dump(), seed.dump());
            ADD_FAILURE() << c.name << " was seeded";
        } catch (const std::runtime_error& error) {
            // A part of the message is enough. An exception of another type, such as nlohmann's
            // own type error, is not caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

}  // namespace
