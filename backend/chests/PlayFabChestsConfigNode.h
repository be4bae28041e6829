#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/chests/ChestData.h"
#include "framework/config/SerializedConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabChestsConfig": every chest definition, and which of them the match pays as its
// victory and support chests. The sheet settings are the import tooling's; the running game never
// reads them.
class PlayFabChestsConfigNode : public Config::SerializedConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabChestsConfig";

    PlayFabChestsConfigNode() : SerializedConfigNode("PlayFab Chests Config") {}
    std::string Key() const override { return ConfigKey; }
    // An entry of no kind, or one without an id, cannot be looked up.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The import tooling's: the list becomes a copy of the given one, the ids copies of the
    // texts ("" for none).
    void SetData(const std::vector<std::shared_ptr<ChestData>>& chestsData, std::optional<std::string_view> supportChestData,
                 std::optional<std::string_view> victoryChestData);

    std::string googleSheetUrl;
    std::string googleSheetChestsDataName;
    std::string selectedChestType;
    std::vector<std::shared_ptr<ChestData>> chests;
    std::string SupportChestId;
    std::string VictoryChestId;

    HALVORAN_FIELDS(PlayFabChestsConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetChestsDataName);
        HALVORAN_FIELD(selectedChestType);
        HALVORAN_FIELD(chests);
        HALVORAN_FIELD(SupportChestId);
        HALVORAN_FIELD(VictoryChestId);
    }
};

}  // namespace Halvoran::GameBackend
