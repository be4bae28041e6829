#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "BackendClientConfig": how the backend client talks to the title's cloud functions.
class BackendClientConfig : public Config::ConfigNode {
public:
    static constexpr const char* DefaultConfigKey = "BackendClientConfig";

    BackendClientConfig() : ConfigNode("Backend Client Config") {}
    std::string Key() const override { return DefaultConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }

    // Inside the engine's editor, log in with the device id only.
    bool forceDeviceIdLoginInEditor = true;
    // Sent as "serverVersion" with every cloud function.
    int serverVersion = 0;
    // Seconds between two looks for stale server state.
    float intervalDataRefresh = 10.0f;
    // Whether answers may come compressed, when this device can inflate them.
    bool allowCompression = false;

    HALVORAN_FIELDS(BackendClientConfig) {
        HALVORAN_FIELD(forceDeviceIdLoginInEditor);
        HALVORAN_FIELD(serverVersion);
        HALVORAN_FIELD(intervalDataRefresh);
        HALVORAN_FIELD(allowCompression);
    }
};

}  // namespace Halvoran::GameBackend
