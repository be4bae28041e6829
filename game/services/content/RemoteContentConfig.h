#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/config/FontKeyToName.h"

namespace Game {

// Node "RemoteContentConfig": how the downloadable content is presented and which fonts come from
// bundles.
class RemoteContentConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "RemoteContentConfig";

    RemoteContentConfig() : ConfigNode("Remote Content Config") {}
    std::string Key() const override { return ConfigKey; }

    // One row per bundle in the downloader window rather than one overall bar.
    bool useAdvancedDownloadWindow = false;
    // How many of the labels' fallback fonts survive the trimming at start-up.
    std::int32_t fallbackFontsToStay = 1;
    std::vector<FontKeyToName> fontsToPreloadData;
    // The lobby's way of telling that the next arena is available.
    bool implicitSceneDownloader = false;

    // The key of the first entry that lists the language (exact spelling); empty when none does.
    std::string GetFontKey(std::string_view activeLanguageName) const;

    void CollectProblems(std::vector<std::string>& problems) const override;

    HALVORAN_FIELDS(RemoteContentConfig) {
        HALVORAN_FIELD(useAdvancedDownloadWindow);
        HALVORAN_FIELD(fallbackFontsToStay);
        HALVORAN_FIELD(fontsToPreloadData);
        HALVORAN_FIELD(implicitSceneDownloader);
    }
};

}  // namespace Game
