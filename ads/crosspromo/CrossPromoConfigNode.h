#pragma once

#include <cstdint>
#include <string>

#include "ads/crosspromo/AdUnitConfiguration.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::CrossPromo {

// Only the editor reads it; kept so that configuration written for it still loads.
enum class EditorEventBehaviour : std::int32_t {
    SendSuccessEvents = 0,
    SendFailedEvents = 1,
};
HALVORAN_ENUM(EditorEventBehaviour, SendSuccessEvents, SendFailedEvents)

// Node "CrossPromo": the waterfall source, the settings of the four ad units and how many asset
// downloads may run at once.
class CrossPromoConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigNodeKey = "CrossPromo";
    static constexpr const char* DefaultNodeFileName = "CrossPromo Config Node";

    CrossPromoConfigNode() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigNodeKey; }

    // The full type name of the IWaterfallsSource to create (see CrossPromoFactories).
    std::string waterfallsSource;
    EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
    BannerAdUnitConfiguration bannerConfiguration;
    InterstitialConfiguration interstitialConfiguration;
    RewardedConfiguration rewardedConfiguration;
    // Read on another platform only.
    std::string iosSchemaTranslationUrl;
    std::int32_t maximumConcurrentDownloads = 3;
    EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;

    HALVORAN_FIELDS(CrossPromoConfigNode) {
        HALVORAN_FIELD(waterfallsSource);
        HALVORAN_FIELD(embeddedSquareConfiguration);
        HALVORAN_FIELD(bannerConfiguration);
        HALVORAN_FIELD(interstitialConfiguration);
        HALVORAN_FIELD(rewardedConfiguration);
        HALVORAN_FIELD(iosSchemaTranslationUrl);
        HALVORAN_FIELD(maximumConcurrentDownloads);
        HALVORAN_FIELD(editorEventBehaviour);
    }
};

}  // namespace Halvoran::CrossPromo
