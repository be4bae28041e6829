#pragma once

#include <cstdint>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/TargetResult.h"
#include "base/async/Task.h"

namespace Halvoran::CrossPromo {

// Acts on a tap on a cross-promotion ad (reports it, opens the store). The service asks its
// targets in order of Priority, highest first, until one has handled the click.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;
    virtual std::int32_t Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Completes on the main thread. Throwing counts as failing with the exception's text.
    virtual Task<TargetResult> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) = 0;
};

}  // namespace Halvoran::CrossPromo
