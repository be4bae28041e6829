/*
 * Turns the recharge offer's config node into the title's table: the store key first, then the
 * ladder of levels, each with its gem requirement and rewards. Levels are appended in config
 * order, so an entry's position is its level number. They go straight into the caller's tables, so
 * a throw part-way leaves the earlier levels there.
 */
#include "server/title/UpsellingTables.h"

#include <stdexcept>

#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

void ParseUpsellingTable(const nlohmann::json& config, TitleTables& tables) {
    using Content::Member;
    using Content::Value;
    using Content::ValueOr;
    const auto node = config.find("PlayFabUpsellingConfig");
    // Returning here skips the fallback key as well, so storeKey keeps the value it had.
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabUpsellingConfig";
    UpsellingTable& table = tables.upselling;
    table.storeKey = ValueOr<std::string>(*node, "upsellingStoreKey", "bowling_recharge_offer");
    if (table.storeKey.empty()) throw std::runtime_error(where + ".upsellingStoreKey is empty");
    const std::string levelsAt = where + ".upsellingConfig.rewards";
    for (const nlohmann::json& entry : Member(Member(*node, "upsellingConfig", where), "rewards", where + ".upsellingConfig")) {
        UpsellingLevel level;
        level.gemsToRecharge = ValueOr<int>(entry, "gemsToRecharge", 0);
        // Zero passes, since a free level needs it; -1 is refused.
        if (level.gemsToRecharge < 0) throw std::runtime_error(levelsAt + " holds a level of negative gemsToRecharge");
        for (const nlohmann::json& reward : Member(entry, "rewards", levelsAt)) {
            TableReward paid{Value<std::string>(reward, "rewardType", levelsAt + ".rewards"),
                             Value<std::string>(reward, "name", levelsAt + ".rewards"),
                             Value<std::int64_t>(reward, "count", levelsAt + ".rewards")};
            // The throw comes before the level is appended, so no level is kept with a partial
            // reward list.
            if (paid.count <= 0 || paid.name.empty())
                throw std::runtime_error(levelsAt + " holds a reward of no count or name");
            level.rewards.push_back(std::move(paid));
        }
        table.levels.push_back(std::move(level));
    }
}

}  // namespace Server
