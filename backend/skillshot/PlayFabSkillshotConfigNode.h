#pragma once

#include <string>
#include <vector>

#include "backend/skillshot/SkillshotRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabSkillshotConfig": the event's definition. The sheet names are where an editor-time
// import came from; the running game never reads them.
class PlayFabSkillshotConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabSkillshotConfig";

    PlayFabSkillshotConfigNode() : ConfigNode("PlayFab Skillshot Config") {}
    std::string Key() const override { return ConfigKey; }
    // A mode has a name and its thresholds rise.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetConfigName;
    std::string googleSheetModesName;
    SkillshotConfig skillshotConfig;

    HALVORAN_FIELDS(PlayFabSkillshotConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetConfigName);
        HALVORAN_FIELD(googleSheetModesName);
        HALVORAN_FIELD(skillshotConfig);
    }
};

}  // namespace Halvoran::GameBackend
