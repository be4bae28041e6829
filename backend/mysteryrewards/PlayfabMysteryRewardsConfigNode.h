#pragma once

#include <string>

#include "backend/mysteryrewards/MysteryRewardsRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayfabMysteryRewardsConfig": the draw's tuning. The module itself does not read it: the
// title draws by the same node, and it travels in the configuration for the tools. The sheet
// names are the import tooling's.
class PlayfabMysteryRewardsConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayfabMysteryRewardsConfig";

    PlayfabMysteryRewardsConfigNode() : ConfigNode("Playfab Mystery Rewards Config") {}
    std::string Key() const override { return ConfigKey; }

    std::string googleSheetUrl;
    std::string googleSheetConfigName;
    std::string googleSheetRewardsName;
    MysteryRewardsConfig mysteryRewardsConfig;

    HALVORAN_FIELDS(PlayfabMysteryRewardsConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetConfigName);
        HALVORAN_FIELD(googleSheetRewardsName);
        HALVORAN_FIELD(mysteryRewardsConfig);
    }
};

}  // namespace Halvoran::GameBackend
