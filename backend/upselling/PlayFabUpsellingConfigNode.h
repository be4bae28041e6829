#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/upselling/UpsellingRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabUpsellingConfig": the recharge offer's catalog item and its ladder.
class PlayFabUpsellingConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabUpsellingConfig";

    PlayFabUpsellingConfigNode() : ConfigNode("PlayFab Upselling Config") {}
    std::string Key() const override { return ConfigKey; }
    // A catalog item to buy, counts not negative, at least one level.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The id of the offer's catalog item in the backend store.
    std::string upsellingStoreKey = "bowling_recharge_offer";
    // Played matches before the upselling popup may appear.
    std::int32_t matchesToUpsellingPopup = 0;
    UpsellingConfig upsellingConfig;

    HALVORAN_FIELDS(PlayFabUpsellingConfigNode) {
        HALVORAN_FIELD(upsellingStoreKey);
        HALVORAN_FIELD(matchesToUpsellingPopup);
        HALVORAN_FIELD(upsellingConfig);
    }
};

}  // namespace Halvoran::GameBackend
