/*
 * Fills the title's daily calendar and free rewards from two JSON documents, refusing values that
 * are out of range. The calendar comes from the config node, with its history limits from the
 * seed; the free rewards come from the seed alone. Rows go straight into the caller's tables as
 * they are read, so a throw part way leaves them partly filled. The video chest is looked up in
 * the chests table, which must therefore be filled before ParseRewardsTables runs.
 */
#include "server/title/RewardsTables.h"

#include <stdexcept>

#include "base/time/DateTime.h"
#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::Member;
using Content::Value;

// Both parsers build their rewards here, so a reward kept in either table pays at least 1. The
// where path serves only the error texts.
TableReward ContentReward(const json& node, const std::string& where) {
    TableReward reward{Value<std::string>(node, "rewardType", where), Value<std::string>(node, "name", where),
                       Value<std::int64_t>(node, "count", where)};
    if (reward.count <= 0) throw std::runtime_error(where + " holds a reward of no count");
    return reward;
}

// An absent node returns before anything is written: Defined() stays false and the seed's limits
// are not read.
void ParseDailyRewards(const json& config, const json& seed, DailyRewardsTable& table) {
    const auto node = config.find("PlayFabDailyRewardsConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabDailyRewardsConfig.dailyRewardsConfig";
    const json& calendar = Member(*node, "dailyRewardsConfig", "Core/config PlayFabDailyRewardsConfig");
    table.startOffset = Value<std::int64_t>(calendar, "StartOffset", where);
    table.dayDuration = Value<std::int64_t>(calendar, "DayDuration", where);
    table.days = Value<int>(calendar, "Days", where);
    // Both divide the time since the start: a calendar without them has no days at all.
    if (table.dayDuration <= 0) throw std::runtime_error(where + ".DayDuration must be above 0");
    if (table.days <= 0) throw std::runtime_error(where + ".Days must be above 0");
    table.variants = Value<std::vector<int>>(calendar, "Variants", where);
    if (table.variants.empty()) throw std::runtime_error(where + ".Variants holds no variant");
    for (const json& entry : Member(calendar, "Rewards", where)) {
        const std::string at = where + ".Rewards";
        DailyReward reward{ContentReward(Member(entry, "Reward", at), at + ".Reward"), Value<int>(entry, "Variant", at),
                           Value<int>(entry, "Day", at)};
        // Days count from 0, so with Days = 7 the days 0 to 6 pass and 7 throws. This needs
        // table.days to be read before the rewards.
        if (reward.day < 0 || reward.day >= table.days) throw std::runtime_error(at + " holds a day outside the cycle");
        table.rewards.push_back(std::move(reward));
    }

    const std::string own = "Title/TitleSeed dailyRewards";
    const json& limits = Member(seed, "dailyRewards", "Title/TitleSeed");
    table.historyLength = Value<int>(limits, "historyLength", own);
    table.maxDaysAgo = Value<int>(limits, "maxDaysAgo", own);
    // The history must hold at least a whole cycle's claims, or the previous cycle's would fall out of it.
    if (table.historyLength < table.days) throw std::runtime_error(own + ".historyLength must hold a whole cycle");
    if (table.maxDaysAgo < 0) throw std::runtime_error(own + ".maxDaysAgo must not be negative");
}

void ParseFreeRewards(const json& seed, const ChestsTable& chests, FreeRewardsTable& table) {
    const auto node = seed.find("freeRewards");
    if (node == seed.end()) return;
    const std::string where = "Title/TitleSeed freeRewards";
    // The seed gives Unix seconds while the tables count ticks from year 1: an origin of 60
    // becomes UnixEpochTicks + 60 * TicksPerSecond.
    table.originTicks = Halvoran::DateTime::UnixEpochTicks +
                        Value<std::int64_t>(*node, "originUnixSeconds", where) * Halvoran::TimeSpan::TicksPerSecond;
    const std::string at = where + ".freeRewardsConfig";
    const json& config = Member(*node, "freeRewardsConfig", where);
    table.freeRewardsResetTime = Value<int>(config, "freeRewardsResetTime", at);
    table.videosForVideoChest = Value<int>(config, "videosForVideoChest", at);
    table.videoChestId = Value<std::string>(config, "videoChestId", at);
    if (table.freeRewardsResetTime <= 0) throw std::runtime_error(at + ".freeRewardsResetTime must be above 0");
    if (table.videosForVideoChest <= 0) throw std::runtime_error(at + ".videosForVideoChest must be above 0");
    // Chest() gives null for an unknown id, so an empty chests table makes every videoChestId fail
    // here.
    if (!chests.Chest(table.videoChestId)) throw std::runtime_error(at + ".videoChestId names no chest");
    // The order of the seed's list is kept, since it is the claiming order.
    for (const json& reward : Member(*node, "rewards", where)) table.rewards.push_back(ContentReward(reward, where + ".rewards"));
}

}  // namespace

void ParseRewardsTables(const json& config, const json& seed, TitleTables& tables) {
    ParseDailyRewards(config, seed, tables.dailyRewards);
    ParseFreeRewards(seed, tables.chests, tables.freeRewards);
}

}  // namespace Server
