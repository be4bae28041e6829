/*
 * Builds the player's shop record and keeps it in step with the title's clock. Time is cut into
 * numbered periods from a common origin, with separate lengths for currency videos and daily
 * deals, and Roll compares the stored period with the running one to decide what to reset. Load
 * reads, creates and rolls but does not write, so storing the result is left to its caller.
 */
#include "server/shop/ShopRecords.h"

#include "base/time/TimeSpan.h"
#include "server/economy/ChestDraws.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"

namespace Server::Shop {

namespace {

using nlohmann::json;
using Economy::IntField;

// Roll compares this text with the stored one, so another format would make stored periods look
// old and clear their video counts.
std::string TimeText(Halvoran::DateTime value) { return value.ToString("s"); }

}  // namespace

// With a length of 10, 25 past the origin is period 2, while 1 and 10 before it are both period -1
// and 11 before is -2. Plain division would put 1 before the origin into period 0.
std::int64_t PeriodNumber(Ticks now, std::int64_t originTicks, int minutes) {
    const std::int64_t length = static_cast<std::int64_t>(minutes) * Halvoran::TimeSpan::TicksPerMinute;
    const std::int64_t since = now - originTicks;
    // Rounded down, also before the origin.
    return since >= 0 ? since / length : -((-since + length - 1) / length);
}

Halvoran::DateTime PeriodStart(std::int64_t number, std::int64_t originTicks, int minutes) {
    return Halvoran::DateTime(originTicks + number * minutes * Halvoran::TimeSpan::TicksPerMinute,
                              Halvoran::DateTimeKind::Utc);
}

// The null time makes the first roll open a video period, and cycle -1 matches no cycle at or
// after the origin.
json NewUserRecord() {
    return json{{"videosWatched", json::object()},   {"lastCurrencyResetTime", nullptr},
                {"lastDailyDealsResetTime", nullptr}, {"currentDailyDealsCycle", -1},
                {"dailyDeals", json::array()},        {"wasDailyDealsRefreshed", false}};
}

json DrawSlot(ITitleStore& store, const std::string& playerId, const TitleTables& tables, int slot) {
    const ShopDealSlot& row = tables.shop.dailyDeals.at(static_cast<std::size_t>(slot));
    Economy::RewardData reward = Economy::RewardOf(row.reward);
    // If the name is still empty after the draw, the slot is kept but DealSlot refuses it.
    if (reward.rewardType == Economy::RewardTypeItem && reward.name.empty())
        reward.name = Economy::DrawPoolItem(store, playerId, tables);
    return json{{"rewardData", json(reward)}, {"currency", row.currency}, {"price", row.price}, {"purchasedTimes", 0}};
}

json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    const ShopTable& shop = tables.shop;
    if (!shop.Defined() || !record.is_object()) return record;
    const Ticks now = store.Now();

    const auto period = PeriodNumber(now, shop.originTicks, shop.videoForCurrencyResetTime);
    const std::string periodStart = TimeText(PeriodStart(period, shop.originTicks, shop.videoForCurrencyResetTime));
    // Null or a start other than the running period's, earlier or later, counts as a new period.
    if (!record["lastCurrencyResetTime"].is_string() || record["lastCurrencyResetTime"] != periodStart) {
        record["videosWatched"] = json::object();
        record["lastCurrencyResetTime"] = periodStart;
    }
    if (!record["videosWatched"].is_object()) record["videosWatched"] = json::object();

    const auto cycle = PeriodNumber(now, shop.originTicks, shop.dailyDealsResetTime);
    const auto& deals = record["dailyDeals"];
    // The length is compared too: 3 stored deals against a table of 4 slots are dealt again within
    // the same cycle.
    const bool current = IntField(record, "currentDailyDealsCycle", -1) == cycle && deals.is_array() &&
                         deals.size() == shop.dailyDeals.size();
    if (!current) {
        json slots = json::array();
        for (std::size_t slot = 0; slot < shop.dailyDeals.size(); ++slot)
            slots.push_back(DrawSlot(store, playerId, tables, static_cast<int>(slot)));
        record["dailyDeals"] = std::move(slots);
        record["currentDailyDealsCycle"] = cycle;
        record["lastDailyDealsResetTime"] = TimeText(PeriodStart(cycle, shop.originTicks, shop.dailyDealsResetTime));
        record["wasDailyDealsRefreshed"] = false;
    }
    return record;
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    if (record.empty()) record = NewUserRecord();
    return Roll(store, playerId, tables, std::move(record));
}

}  // namespace Server::Shop
