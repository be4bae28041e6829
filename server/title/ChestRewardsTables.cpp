/*
 * Fills the ad chest's daily limit and the mystery draw's table from the title's config and seed,
 * checking values as it reads. The draw's rows, intervals and limits come from the config; its
 * origin and the extra gold's payout come from the seed. Values are written straight into the
 * tables, so after a throw they may be partly filled and should not be used.
 */
#include "server/title/ChestRewardsTables.h"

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

// Without a "chests" node, or without the limit in it, offersPerDay ends at 0 for a fresh table.
void ParseAdChest(const json& seed, AdChestTable& table) {
    const auto chests = seed.find("chests");
    if (chests == seed.end()) return;
    table.offersPerDay = ValueOr<int>(*chests, "adChestsPerDay", 0);
    if (table.offersPerDay < 0) throw std::runtime_error("Title/TitleSeed chests.adChestsPerDay must not be negative");
}

MysteryRewardRow MysteryReward(const json& entry, const std::string& where) {
    MysteryRewardRow row{ValueOr<bool>(entry, "forcedFirst", false),
                         Value<std::string>(entry, "rewardType", where),
                         Value<std::string>(entry, "reward", where),
                         Value<float>(entry, "chance", where),
                         Value<int>(entry, "minAmount", where),
                         Value<int>(entry, "maxAmount", where)};
    // Equal bounds are allowed and give a fixed amount, such as 5 to 5; 0 to 5 is refused.
    if (row.minAmount < 1 || row.maxAmount < row.minAmount)
        throw std::runtime_error(where + " of " + row.reward + " has no amount range");
    // Written as a negated comparison so that a NaN is refused too.
    if (!(row.chance >= 0.0f)) throw std::runtime_error(where + " of " + row.reward + " has a negative chance");
    return row;
}

void ParseMysteryRewards(const json& config, const json& seed, MysteryRewardsTable& table) {
    const auto node = config.find("PlayfabMysteryRewardsConfig");
    // The interval stays 0 in a fresh table, so Defined() is false, and the seed needs no
    // "mysteryRewards" node.
    if (node == config.end()) return;
    const std::string where = "Core/config PlayfabMysteryRewardsConfig.mysteryRewardsConfig";
    const json& draw = Member(*node, "mysteryRewardsConfig", "Core/config PlayfabMysteryRewardsConfig");
    table.mysteryRewardsInterval = Value<int>(draw, "mysteryRewardsInterval", where);
    table.mysteryRewardsPerInterval = Value<int>(draw, "mysteryRewardsPerInterval", where);
    for (const json& entry : Member(draw, "rewardsData", where))
        table.rewardsData.push_back(MysteryReward(entry, where + ".rewardsData"));
    table.extraGoldRandomValue = Value<float>(draw, "extraGoldRandomValue", where);
    table.extraGoldInterval = Value<int>(draw, "extraGoldInterval", where);
    table.extraGoldPerInterval = Value<int>(draw, "extraGoldPerInterval", where);
    // An interval divides the time since the origin.
    if (table.mysteryRewardsInterval < 1 || table.extraGoldInterval < 1)
        throw std::runtime_error(where + ".mysteryRewardsInterval and .extraGoldInterval must be at least 1");
    if (table.mysteryRewardsPerInterval < 0 || table.extraGoldPerInterval < 0)
        throw std::runtime_error(where + " holds a negative limit");
    // Forced rows stay out of the sum: chances 2 and 3 beside a forced row of 5 give 5, not 10. A
    // list that is empty or holds forced rows only sums to 0 and is refused below.
    float weights = 0.0f;
    for (const MysteryRewardRow& row : table.rewardsData)
        if (!row.forcedFirst) weights += row.chance;
    if (!(weights > 0.0f)) throw std::runtime_error(where + ".rewardsData holds no reward with a chance");

    const std::string at = "Title/TitleSeed mysteryRewards";
    // Required from here on: a config with the draw and a seed without this node throws.
    const json& own = Member(seed, "mysteryRewards", "Title/TitleSeed");
    // The seed counts seconds from the Unix epoch, while the table holds ticks on DateTime's
    // scale. An origin of 0 seconds gives UnixEpochTicks itself.
    table.originTicks = Halvoran::DateTime::UnixEpochTicks +
                        Value<std::int64_t>(own, "originUnixSeconds", at) * Halvoran::TimeSpan::TicksPerSecond;
    table.extraGoldCurrency = Value<std::string>(own, "extraGoldCurrency", at);
    table.extraGoldAmount = Value<std::int64_t>(own, "extraGoldAmount", at);
    if (table.extraGoldAmount < 1) throw std::runtime_error(at + ".extraGoldAmount must be at least 1");
}

}  // namespace

void ParseChestRewardsTables(const json& config, const json& seed, TitleTables& tables) {
    ParseAdChest(seed, tables.adChest);
    ParseMysteryRewards(config, seed, tables.mysteryRewards);
}

}  // namespace Server
