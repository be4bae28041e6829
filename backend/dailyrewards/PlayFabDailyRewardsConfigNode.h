#pragma once

#include <string>
#include <vector>

#include "backend/dailyrewards/DailyRewardsRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabDailyRewardsConfig": the calendar. The sheet names are where an editor-time import
// came from; the running game never reads them.
class PlayFabDailyRewardsConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabDailyRewardsConfig";

    PlayFabDailyRewardsConfigNode() : ConfigNode("PlayFab Daily Rewards Config") {}
    std::string Key() const override { return ConfigKey; }
    // A day and a cycle must have a length.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetDailyRewardsRewardsName;
    std::string googleSheetDailyRewardsVariantsName;
    std::string googleSheetDailyRewardsConfigName;
    DailyRewardsConfig dailyRewardsConfig;

    HALVORAN_FIELDS(PlayFabDailyRewardsConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetDailyRewardsRewardsName);
        HALVORAN_FIELD(googleSheetDailyRewardsVariantsName);
        HALVORAN_FIELD(googleSheetDailyRewardsConfigName);
        HALVORAN_FIELD(dailyRewardsConfig);
    }
};

}  // namespace Halvoran::GameBackend
