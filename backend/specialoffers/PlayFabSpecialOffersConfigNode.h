#pragma once

#include <string>

#include "backend/specialoffers/SpecialOffersRecords.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFaSpecialOffersConfig" (spelled as the game has always stored it): the offer
// catalogue. The sheet names are where an editor-time import came from; the running game never
// reads them.
class PlayFabSpecialOffersConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFaSpecialOffersConfig";

    PlayFabSpecialOffersConfigNode() : ConfigNode("PlayFab Special Offers Config") {}
    std::string Key() const override { return ConfigKey; }

    std::string googleSheetUrl;
    std::string googleSheetSpecialOffersConfigDataName;
    std::string googleSheetSpecialOffersDataName;
    SpecialOffersConfig specialOffersConfig;

    HALVORAN_FIELDS(PlayFabSpecialOffersConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetSpecialOffersConfigDataName);
        HALVORAN_FIELD(googleSheetSpecialOffersDataName);
        HALVORAN_FIELD(specialOffersConfig);
    }
};

}  // namespace Halvoran::GameBackend
