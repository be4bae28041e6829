#pragma once

#include <map>
#include <string>

namespace Halvoran::CrossPromo {

// One ad offered by a waterfall source for one placement of one ad unit.
struct WaterfallEntry {
    // The promoted app (its package name); the ad filter checks it.
    std::string internalId;
    // The placement whose queue receives the ad.
    std::string targetPlacement;
    // The HTML page that shows the ad; empty when there is none.
    std::string hostAssetUrl;
    // Asset name to address; the controllers take "video" as the content asset.
    std::map<std::string, std::string> contentAssetsUrl;
    std::string impressionUrl;
    std::string clickUrl;
    std::string displayName;
    // The creative; the Zomp source puts the content asset's address here.
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    // Opened instead of the click address when set.
    std::string alternativeClickUrl;

    bool operator==(const WaterfallEntry&) const = default;
};

}  // namespace Halvoran::CrossPromo
