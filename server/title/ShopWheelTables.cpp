/*
 * Loads the shop and the lucky wheel into the title's tables, answers lookups by currency and by
 * chest, and writes the shop's settings back out as JSON. The shop comes wholly from the seed; the
 * wheel's slots and interval come from the config and its clock from the seed. Range checks run
 * during the parse, and a throw leaves the rows read so far in the table. ApplicationRecord and
 * the lookups work only on the filled table, never on the source JSON.
 */
#include "server/title/ShopWheelTables.h"

#include <algorithm>
#include <stdexcept>

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::Member;
using Content::Value;
using Content::ValueOr;

// Shared by the shop and the wheel, so both count their periods from an origin in the same unit:
// Unix seconds scaled to ticks and moved onto the year-1 epoch.
std::int64_t OriginTicks(const json& node, const std::string& where) {
    return Halvoran::DateTime::UnixEpochTicks +
           Value<std::int64_t>(node, "originUnixSeconds", where) * Halvoran::TimeSpan::TicksPerSecond;
}

// Refuses a count of 0 as well as a negative one. An empty name gets through here, because a deal
// slot may leave it out; ParseShop decides when that is allowed.
TableReward Reward(const json& node, const std::string& where) {
    TableReward reward{Value<std::string>(node, "rewardType", where), Value<std::string>(node, "name", where),
                       Value<std::int64_t>(node, "count", where)};
    if (reward.count <= 0) throw std::runtime_error(where + " holds a reward of no count");
    return reward;
}

// Without the seed's "shop" the table keeps its zero periods, so Defined() is false and
// ApplicationRecord gives an empty object.
void ParseShop(const json& seed, ShopTable& table) {
    const auto node = seed.find("shop");
    if (node == seed.end()) return;
    const std::string where = "Title/TitleSeed shop";
    const std::string at = where + ".shopConfig";
    const json& config = Member(*node, "shopConfig", where);
    table.originTicks = OriginTicks(*node, where);
    table.videoForCurrencyResetTime = Value<int>(config, "videoForCurrencyResetTime", at);
    table.dailyDealsResetTime = Value<int>(config, "dailyDealsResetTime", at);
    table.maxAdComponentBuyTimes = Value<int>(config, "maxAdComponentBuyTimes", at);
    table.maxCurrencyBuyTimes = Value<int>(config, "maxCurrencyBuyTimes", at);
    // A period of no length would never end (and divide the clock by zero).
    if (table.videoForCurrencyResetTime < 1 || table.dailyDealsResetTime < 1)
        throw std::runtime_error(at + " needs periods of at least one minute");
    if (table.maxAdComponentBuyTimes < 0 || table.maxCurrencyBuyTimes < 0)
        throw std::runtime_error(at + " holds a negative limit");
    // The currencies are the keys of a JSON object, so items() yields each one's name together
    // with its record. A limit of 0 videos is accepted, while an amount of 0 is refused.
    for (const auto& [currency, video] : Member(config, "videoForCurrencyData", at).items()) {
        const std::string in = at + ".videoForCurrencyData." + currency;
        ShopVideoCurrency row{currency, Value<int>(video, "currencyAmount", in), Value<int>(video, "maxWatchTimes", in)};
        if (row.currencyAmount < 1 || row.maxWatchTimes < 0) throw std::runtime_error(in + " pays nothing or has a negative limit");
        table.videoForCurrencyData.push_back(std::move(row));
    }
    // The object is kept under a name because the loop both walks its keys and reads each price
    // list from it by key.
    const json& chests = Member(config, "chestsPrices", at);
    for (const auto& entry : chests.items()) {
        const std::string& chestId = entry.key();
        const std::string in = at + ".chestsPrices." + chestId;
        ShopChestPrices row{chestId, Value<std::vector<int>>(chests, chestId.c_str(), at + ".chestsPrices")};
        // The client reads the last price for every venue past the list: it must hold one.
        if (row.prices.empty()) throw std::runtime_error(in + " holds no price");
        // One bad entry refuses the whole list: prices of 30, 20, 0 throw.
        if (std::any_of(row.prices.begin(), row.prices.end(), [](int price) { return price < 1; }))
            throw std::runtime_error(in + " holds a price below 1");
        table.chestsPrices.push_back(std::move(row));
    }
    for (const json& slot : Member(*node, "dailyDeals", where)) {
        const std::string in = where + ".dailyDeals";
        // The currency may be left out and then becomes empty, which makes ShopDealSlot::IsFree()
        // true whatever the price: a slot with price 50 and no currency counts as free.
        ShopDealSlot row{Reward(Member(slot, "rewardData", in), in + ".rewardData"),
                         ValueOr<std::string>(slot, "currency", ""), Value<int>(slot, "price", in)};
        // Only an "Item" may go without a name, as it is drawn from the player's pool later; for
        // other types nothing would say what to give.
        if (row.reward.name.empty() && row.reward.rewardType != "Item")
            throw std::runtime_error(in + " names no reward");
        table.dailyDeals.push_back(std::move(row));
    }
    table.refreshedSlots = Value<std::vector<int>>(*node, "refreshedSlots", where);
    // Must follow the deals loop, since the indexes are checked against the slots just read: with
    // six deals 0 to 5 pass and 6 throws. The test for a negative comes before the cast, which
    // would turn -1 into a huge unsigned number.
    for (const int slot : table.refreshedSlots)
        if (slot < 0 || static_cast<std::size_t>(slot) >= table.dailyDeals.size())
            throw std::runtime_error(where + ".refreshedSlots names a slot it does not have");
}

// The config node decides whether there is a wheel at all; the seed's "luckyWheel" is read only
// once that node is found.
void ParseLuckyWheel(const json& config, const json& seed, LuckyWheelTable& table) {
    const auto node = config.find("PlayFabLuckyWheelConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabLuckyWheelConfig.luckyWheelConfig";
    const json& wheel = Member(*node, "luckyWheelConfig", "Core/config PlayFabLuckyWheelConfig");
    table.Interval = Value<int>(wheel, "Interval", where);
    table.FreeClaimsPerInterval = Value<int>(wheel, "FreeClaimsPerInterval", where);
    table.TokenCost = Value<int>(wheel, "TokenCost", where);
    if (table.Interval < 1) throw std::runtime_error(where + ".Interval must be at least 1");
    if (table.FreeClaimsPerInterval < 0 || table.TokenCost < 1)
        throw std::runtime_error(where + " holds negative free spins or a token cost below 1");
    // The probabilities act as weights and need not add up to 1: slots of 3 and 1 are accepted
    // with a total of 4. The sum serves only the check after the loop and is not stored.
    double total = 0;
    for (const json& slot : Member(wheel, "Rewards", where)) {
        const std::string in = where + ".Rewards";
        LuckyWheelSlot row{Value<float>(slot, "Probability", in), Reward(Member(slot, "Reward", in), in + ".Reward"),
                           ValueOr<bool>(slot, "IsSpecial", false)};
        // A weight of 0 is allowed, and such a slot still keeps its place in Rewards.
        if (row.Probability < 0) throw std::runtime_error(in + " holds a negative probability");
        total += row.Probability;
        table.Rewards.push_back(std::move(row));
    }
    // Catches an empty list as well as one whose weights are all 0. Written as a negated
    // comparison, it would refuse a NaN total too.
    if (!(total > 0)) throw std::runtime_error(where + ".Rewards holds no slot that can be drawn");

    const std::string at = "Title/TitleSeed luckyWheel";
    const json& own = Member(seed, "luckyWheel", "Title/TitleSeed");
    table.originTicks = OriginTicks(own, at);
    table.forceResetSoonSeconds = Value<int>(own, "forceResetSoonSeconds", at);
    if (table.forceResetSoonSeconds < 0) throw std::runtime_error(at + ".forceResetSoonSeconds must not be negative");
}

}  // namespace

// The pointer leads into the table's own vector, so it holds only while the table lives and its
// rows are not added to or moved.
const ShopVideoCurrency* ShopTable::Video(std::string_view currency) const {
    const auto found = std::find_if(videoForCurrencyData.begin(), videoForCurrencyData.end(),
                                    [&](const ShopVideoCurrency& row) { return row.currency == currency; });
    return found == videoForCurrencyData.end() ? nullptr : &*found;
}

// Same lifetime as Video()'s result. A row that is found has at least one price, as ParseShop
// refuses empty lists.
const ShopChestPrices* ShopTable::Chest(std::string_view chestId) const {
    const auto found = std::find_if(chestsPrices.begin(), chestsPrices.end(),
                                    [&](const ShopChestPrices& row) { return row.chestId == chestId; });
    return found == chestsPrices.end() ? nullptr : &*found;
}

// Turns the row vectors back into objects keyed by currency and chest id, the shape ParseShop
// reads. The deal slots, the refreshed slots and the origin are left out.
json ShopTable::ApplicationRecord() const {
    if (!Defined()) return json::object();
    // Starts as an object and not as a default json, which is null: with no rows the record must
    // still hold {}.
    json videos = json::object();
    for (const auto& row : videoForCurrencyData)
        videos[row.currency] = json{{"currencyAmount", row.currencyAmount}, {"maxWatchTimes", row.maxWatchTimes}};
    json prices = json::object();
    for (const auto& row : chestsPrices) prices[row.chestId] = row.prices;
    return json{{"videoForCurrencyResetTime", videoForCurrencyResetTime},
                {"videoForCurrencyData", std::move(videos)},
                {"chestsPrices", std::move(prices)},
                {"dailyDealsResetTime", dailyDealsResetTime},
                {"maxAdComponentBuyTimes", maxAdComponentBuyTimes},
                {"maxCurrencyBuyTimes", maxCurrencyBuyTimes}};
}

// The two parts do not depend on each other, but a throw from the shop leaves the wheel unread.
void ParseShopWheelTables(const json& config, const json& seed, TitleTables& tables) {
    ParseShop(seed, tables.shop);
    ParseLuckyWheel(config, seed, tables.luckyWheel);
}

}  // namespace Server
