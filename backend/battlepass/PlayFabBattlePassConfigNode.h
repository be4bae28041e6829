#pragma once

#include <string>
#include <vector>

#include "backend/battlepass/BattlePassRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabBattlePassConfig": the pass definition. The sheet names are where an editor-time
// import came from; the running game never reads them.
class PlayFabBattlePassConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabBattlePassConfig";

    PlayFabBattlePassConfigNode() : ConfigNode("PlayFab Battle Pass Config") {}
    std::string Key() const override { return ConfigKey; }
    // Prices, needs and caps are counts; a regeneration period must be positive.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetBattlePassName;
    BattlePassData battlePass;

    HALVORAN_FIELDS(PlayFabBattlePassConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetBattlePassName);
        HALVORAN_FIELD(battlePass);
    }
};

}  // namespace Halvoran::GameBackend
