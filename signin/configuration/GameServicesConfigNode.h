#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameServices::Configuration {

// Node "GameServices": how start-up signs the player in to the game services. The application
// and web client ids are build settings of the platform client and are not read at run time.
class GameServicesConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* NodeKey = "GameServices";

    GameServicesConfigNode() : ConfigNode("Game Services Config Node") {}
    std::string Key() const override { return NodeKey; }

    // Start-up signs in with the interactive sign-in instead of the automatic one.
    bool manualAuthentication = false;
    std::string applicationId;
    std::string webClientId;

    HALVORAN_FIELDS(GameServicesConfigNode) {
        HALVORAN_FIELD(manualAuthentication);
        HALVORAN_FIELD(applicationId);
        HALVORAN_FIELD(webClientId);
    }
};

}  // namespace Halvoran::GameServices::Configuration
