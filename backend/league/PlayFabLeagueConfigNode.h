#pragma once

#include <string>
#include <vector>

#include "backend/league/LeagueConfig.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabLeagueConfig": tiers, promotion bands and end rewards. The sheet names are where an
// editor-time import came from; the running game never reads them.
class PlayFabLeagueConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabLeagueConfig";

    PlayFabLeagueConfigNode() : ConfigNode("PlayFab League Config") {}
    std::string Key() const override { return ConfigKey; }
    // Bands are 0-based position ranges that run forward; a reward counts at least one.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetLeaguePromotionRangesName;
    std::string googleSheetLeagueRewardsName;
    std::string googleSheetLeagueTiersName;
    LeagueConfig leagueConfig;

    HALVORAN_FIELDS(PlayFabLeagueConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetLeaguePromotionRangesName);
        HALVORAN_FIELD(googleSheetLeagueRewardsName);
        HALVORAN_FIELD(googleSheetLeagueTiersName);
        HALVORAN_FIELD(leagueConfig);
    }
};

}  // namespace Halvoran::GameBackend
