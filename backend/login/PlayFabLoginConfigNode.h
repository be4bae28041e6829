#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/config/SelectorAttribute.h"
#include "framework/reflection/FieldList.h"
#include "server/api/ClientModels.h"

namespace Halvoran::PlayFab::Configuration {

// One login controller of node "playFabAuth": its key in the login service and the class that
// implements it (which must derive from PlayFabLoginController).
struct PlayFabLoginControllerDefinition {
    std::string key;
    std::string type;
    // Whether the controller may start the platform sign-in itself.
    bool loginToAuthenticationService = true;

    HALVORAN_FIELDS(PlayFabLoginControllerDefinition) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(loginToAuthenticationService);
    }
};

// Marks a field of the node whose value is chosen among the keys the editing tools find under
// Path/FieldName. Only the tools read it.
class ControllerConfigValueSelectorWithDefaultAttribute : public Config::SelectorAttribute {
public:
    ControllerConfigValueSelectorWithDefaultAttribute(std::string path, std::string fieldName, std::string defaultElement)
        : Path(std::move(path)), FieldName(std::move(fieldName)), DefaultElement(std::move(defaultElement)) {}

    std::vector<std::string> Elements() const override { return {}; }

    std::string Path;
    std::string FieldName;
    std::string DefaultElement;
};

// Node "playFabAuth": which controllers the login service makes and what every login asks for.
class PlayFabLoginConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* NodeKey = "playFabAuth";

    PlayFabLoginConfigNode() : ConfigNode("PlayFab Authentication Config Node") {}
    std::string Key() const override { return NodeKey; }

    // Handed unchanged to every controller and sent with every login.
    std::optional<::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams> loginCombinedInfoRequestParam;
    // The controller that needs no platform account; absent only by a configuration fault.
    std::optional<PlayFabLoginControllerDefinition> anonymousLoginControllerDefinition =
        PlayFabLoginControllerDefinition{"DeviceId", "Halvoran.PlayFab.DeviceIdPlayFabLoginController", true};
    // Link and unlink without a key use it; empty names no controller.
    std::string defaultLoginControllerKey;
    // The other controllers, in order of preference.
    std::vector<PlayFabLoginControllerDefinition> loginControllersDefinitions;
    bool forceGamePlayerId = false;
    bool convertGamePlayerIdToTeamPlayerId = false;
    bool isGoogleAccountLinkingSupported = false;
    bool unlinkGoogleAccountIfNotSupported = false;

    HALVORAN_FIELDS(PlayFabLoginConfigNode) {
        HALVORAN_FIELD(loginCombinedInfoRequestParam);
        HALVORAN_FIELD(anonymousLoginControllerDefinition);
        HALVORAN_FIELD(defaultLoginControllerKey);
        HALVORAN_FIELD(loginControllersDefinitions);
        HALVORAN_FIELD(forceGamePlayerId);
        HALVORAN_FIELD(convertGamePlayerIdToTeamPlayerId);
        HALVORAN_FIELD(isGoogleAccountLinkingSupported);
        HALVORAN_FIELD(unlinkGoogleAccountIfNotSupported);
    }
};

}  // namespace Halvoran::PlayFab::Configuration
