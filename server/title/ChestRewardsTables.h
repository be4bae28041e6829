#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {

struct TitleTables;

// The ad chest the title offers after a won match: at most this many offers a title day (UTC).
struct AdChestTable {
    int offersPerDay = 0;
};

// One reward of the mystery draw, as the client's node names it.
struct MysteryRewardRow {
    bool forcedFirst = false;
    std::string rewardType;
    std::string reward;
    float chance = 0.0f;
    int minAmount = 0;
    int maxAmount = 0;
};

// The mystery draw ("PlayfabMysteryRewardsConfig", the client's node) and what the title alone
// knows of it: where its intervals are counted from and what the extra gold pays.
struct MysteryRewardsTable {
    // Seconds of an interval, counted from originTicks.
    int mysteryRewardsInterval = 0;
    int mysteryRewardsPerInterval = 0;
    std::vector<MysteryRewardRow> rewardsData;
    // The chance of extra gold with a mystery reward, and its own interval and limit.
    float extraGoldRandomValue = 0.0f;
    int extraGoldInterval = 0;
    int extraGoldPerInterval = 0;
    std::string extraGoldCurrency;
    std::int64_t extraGoldAmount = 0;
    std::int64_t originTicks = 0;

    bool Defined() const { return mysteryRewardsInterval > 0 && !rewardsData.empty(); }
};

// Reads the ad chest's limit and the mystery draw into the tables; a node that is absent leaves
// its table empty (no offer, no draw), one that is there and wrong throws std::runtime_error
// naming what is wrong.
void ParseChestRewardsTables(const nlohmann::json& config, const nlohmann::json& seed, TitleTables& tables);

}  // namespace Server
