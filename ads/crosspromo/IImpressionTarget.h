#pragma once

#include <cstdint>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/TargetResult.h"
#include "base/async/Task.h"

namespace Halvoran::CrossPromo {

// Reports that a cross-promotion ad has been seen. The service asks its targets in order of
// Priority, highest first, until one has handled the impression.
class IImpressionTarget {
public:
    virtual ~IImpressionTarget() = default;
    virtual std::int32_t Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Completes on the main thread. Throwing counts as failing with the exception's text.
    virtual Task<TargetResult> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) = 0;
};

}  // namespace Halvoran::CrossPromo
