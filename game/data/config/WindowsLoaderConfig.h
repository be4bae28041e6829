#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// The windows a transition ("initialLoading", "gameplayStartLoading", "gameplayEndLoading")
// loads and lets go, by window key.
struct WindowsLoaderData {
    std::string TransitionName;
    std::vector<std::string> WindowsToLoad;
    std::vector<std::string> WindowsToUnload;

    HALVORAN_FIELDS(WindowsLoaderData) {
        HALVORAN_FIELD(TransitionName);
        HALVORAN_FIELD(WindowsToLoad);
        HALVORAN_FIELD(WindowsToUnload);
    }
};

// Node "windowsLoaderConfig": the windows of each transition. A transition takes the first
// record of its name.
class WindowsLoaderConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "windowsLoaderConfig";

    WindowsLoaderConfig() : ConfigNode("Windows Loader Config") {}
    std::string Key() const override { return ConfigKey; }

    std::vector<::Game::WindowsLoaderData> WindowsLoaderData;

    HALVORAN_FIELDS(WindowsLoaderConfig) { HALVORAN_FIELD(WindowsLoaderData); }
};

}  // namespace Game
