#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ProgressionTables.h"

namespace Server {

// One level of the recharge offer's ladder.
struct UpsellingLevel {
    // Gems bought since the last level that this level needs; level 0 is free.
    int gemsToRecharge = 0;
    std::vector<TableReward> rewards;
};

// The recharge offer ("PlayFabUpsellingConfig", the client's node).
struct UpsellingTable {
    // The catalogue item whose validated purchase activates the offer.
    std::string storeKey;
    std::vector<UpsellingLevel> levels;

    int Levels() const { return static_cast<int>(levels.size()); }
    bool Defined() const { return !levels.empty(); }
};

struct TitleTables;

// Reads the node into the tables; an absent node leaves the table empty, one that is there and
// wrong throws std::runtime_error naming what is wrong.
void ParseUpsellingTable(const nlohmann::json& config, TitleTables& tables);

}  // namespace Server
