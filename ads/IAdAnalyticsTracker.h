#pragma once

#include <string>

#include "ads/AdType.h"

namespace Tarvosk::Quillora {

// The ad analytics reports the SDK's entry makes on the mechanisms' and the provider's news.
// Implemented by the ad analytics tracker component; main thread only.
class IAdAnalyticsTracker {
public:
    virtual ~IAdAnalyticsTracker() = default;

    virtual void TrackDisplay(AdType adType, const std::string& placement) = 0;
    virtual void TrackFill(AdType adType) = 0;
    virtual void TrackAdFail(AdType adType, const std::string& placement) = 0;
    // Reports once per run whether the device is a tablet.
    virtual void TrackNoTablet() = 0;
};

}  // namespace Tarvosk::Quillora
