#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ProgressionTables.h"

namespace Server {

struct TitleTables;

// One reward of the daily calendar: paid on that day of a cycle (from 0) to a player of that variant.
struct DailyReward {
    TableReward reward;
    int variant = 0;
    int day = 0;
};

// The daily calendar ("PlayFabDailyRewardsConfig", the client's node, read as the client reads it)
// and the title's own limits of it.
struct DailyRewardsTable {
    // Seconds since 1970-01-01 UTC at which day 0 and cycle 0 begin.
    std::int64_t startOffset = 0;
    // Seconds of a day and days of a cycle; the content is refused unless both are above 0.
    std::int64_t dayDuration = 0;
    int days = 0;
    std::vector<DailyReward> rewards;
    std::vector<int> variants;
    // The claim history keeps this many of the latest day numbers.
    int historyLength = 0;
    // "DailyRewardsForceLastLoginDaysAgo" goes back at most this far.
    int maxDaysAgo = 0;

    bool Defined() const { return dayDuration > 0 && days > 0; }
};

// The free rewards ("freeRewardsConfig" of the application data and the title's list of a cycle).
struct FreeRewardsTable {
    // Minutes of a cycle, counted from originTicks (ticks since 0001-01-01 UTC); above 0.
    int freeRewardsResetTime = 0;
    std::int64_t originTicks = 0;
    int videosForVideoChest = 0;
    std::string videoChestId;
    // Every cycle's rewards, in claiming order.
    std::vector<TableReward> rewards;

    bool Defined() const { return freeRewardsResetTime > 0; }
};

// Reads the daily calendar and the free rewards into the tables, after the chests (the video
// chest must be one of them). An absent node leaves its table empty; one that is there and
// wrong throws std::runtime_error naming what is wrong.
void ParseRewardsTables(const nlohmann::json& config, const nlohmann::json& seed, TitleTables& tables);

}  // namespace Server
