#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ProgressionTables.h"

namespace Server {

struct TitleTables;

// One points threshold of a mode and what reaching it pays once a period.
struct SkillshotThreshold {
    int pointsThreshold = 0;
    TableReward reward;
};

// One mode in one variant, with the most points a run of it can make.
struct SkillshotModeRow {
    std::string modeName;
    bool premium = false;
    // Rising thresholds.
    std::vector<SkillshotThreshold> rewards;
    int maxPoints = 0;
};

// The skillshot event ("PlayFabSkillshotConfig", the client's node) and the title's own limits.
struct SkillshotTable {
    // Seconds of a period; period n starts at originTicks + n * resetTime.
    int resetTime = 0;
    std::int64_t originTicks = 0;
    // What each period starts with (premium charges are kept from period to period; a new player
    // starts with freePremiumCharges).
    int freeAdCharges = 0;
    int freePremiumCharges = 0;
    int adsPerPeriod = 0;
    std::vector<SkillshotModeRow> modes;

    bool Defined() const { return resetTime > 0 && !modes.empty(); }
    // Null for a mode or variant the event does not have.
    const SkillshotModeRow* Mode(std::string_view modeName, bool premium) const;
};

// Reads the event (node "PlayFabSkillshotConfig") and the title's limits (seed "skillshot"); without
// the node the title runs no event, a part that is there and wrong throws std::runtime_error naming
// what is wrong.
void ParseSkillshotTable(const nlohmann::json& config, const nlohmann::json& seed, SkillshotTable& table);

}  // namespace Server
