#pragma once

#include <string>
#include <vector>

#include "backend/luckywheel/LuckyWheelRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabLuckyWheelConfig": the wheel's slots and intervals. The sheet names are where an
// editor-time import came from; the running game never reads them.
class PlayFabLuckyWheelConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabLuckyWheelConfig";

    PlayFabLuckyWheelConfigNode() : ConfigNode("PlayFab Lucky Wheel Config") {}
    std::string Key() const override { return ConfigKey; }
    // An interval must be positive, spins and costs are counts, weights not negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetLuckyWheelRewardsName;
    std::string googleSheetLuckyWheelConfigName;
    LuckyWheelConfig luckyWheelConfig;

    HALVORAN_FIELDS(PlayFabLuckyWheelConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetLuckyWheelRewardsName);
        HALVORAN_FIELD(googleSheetLuckyWheelConfigName);
        HALVORAN_FIELD(luckyWheelConfig);
    }
};

}  // namespace Halvoran::GameBackend
