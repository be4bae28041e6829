#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/IAdSignature.h"
#include "base/async/Task.h"

namespace Halvoran::CrossPromo {

class IAdUnitController;

// Fetches the ads to promote and hands each ad unit's entries to that unit's controller
// (IAdUnitController::SetWaterfallsData). Configuration names the implementation by type.
class IWaterfallsSource {
public:
    using AdControllerLookup = std::function<std::shared_ptr<IAdUnitController>(AdUnit adUnit)>;

    virtual ~IWaterfallsSource() = default;
    virtual void Initialize(AdControllerLookup getAdController) = 0;
    virtual void Deinitialize() = 0;
    // Null in the result when the source has no signature for the app.
    virtual Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string& promotedAppId,
                                                                             AdUnit adUnit,
                                                                             std::uint16_t fidelityType) = 0;
};

}  // namespace Halvoran::CrossPromo
