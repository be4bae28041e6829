#pragma once

#include <string>

namespace Halvoran::CrossPromo {

// The record of a handed-out cross-promotion ad, taken from its queue element when the controller
// hands the ad out; the ad passes it to the service's impression and click paths.
struct DisplayedAdInfo {
    std::string placementIdentifier;
    std::string creationId;
    std::string promotedAppId;
    std::string promotedAppName;
    std::string clickTrackingUrl;
    std::string impressionTrackingUrl;
    std::string promotedMediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;

    bool operator==(const DisplayedAdInfo&) const = default;
};

}  // namespace Halvoran::CrossPromo
