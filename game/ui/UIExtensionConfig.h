#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// Node "uiExtension": the game's own settings of its window layer, its menu pages and its
// loading screen.
class UIExtensionConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "uiExtension";

    UIExtensionConfig() : ConfigNode("UI Extension Config") {}
    std::string Key() const override { return ConfigKey; }

    // Modal windows that show without the dark backdrop behind them.
    std::vector<std::string> ignoredByFadeWindows;
    // The menu pages, left to right, in the order a swipe walks them.
    std::vector<std::string> menuWindows;
    // Localization keys of the tips the loading screen rotates.
    std::vector<std::string> loadingTipKeys;
    std::string predefinedFirstLoadingTipKey;
    // The shortest horizontal swipe that changes the menu page, as a fraction of the screen width.
    float ScreenChangeSwipeThreshold = 0.15f;
    bool ShowWaitingWindowForIAPs = true;
    std::int32_t MaxNumberOfPopupsInRow = 4;

    HALVORAN_FIELDS(UIExtensionConfig) {
        HALVORAN_FIELD(ignoredByFadeWindows);
        HALVORAN_FIELD(menuWindows);
        HALVORAN_FIELD(loadingTipKeys);
        HALVORAN_FIELD(predefinedFirstLoadingTipKey);
        HALVORAN_FIELD(ScreenChangeSwipeThreshold);
        HALVORAN_FIELD(ShowWaitingWindowForIAPs);
        HALVORAN_FIELD(MaxNumberOfPopupsInRow);
    }
};

}  // namespace Game
