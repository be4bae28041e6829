#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/crosspromo/AdData.h"
#include "ads/crosspromo/AdQueue.h"
#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/CrossPromoServiceAccess.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/IAdUnitController.h"

namespace Halvoran::CrossPromo {

// What the four unit controllers share: one ad queue per placement, rebuilt from each waterfall,
// the availability answers and the queue step after an impression. Main thread.
class AdUnitControllerBase : public IAdUnitController {
public:
    explicit AdUnitControllerBase(CrossPromoServiceAccess service);

    bool IsAvailable() const override { return isAvailable_; }
    void Initialize() override {}
    void Deinitialize() override {}
    virtual AdUnit SupportedAdUnit() const = 0;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    bool IsAdAvailableForPlacement(const std::string& placement) override;
    void AdvanceQueue(const std::string& placement) override;

    // The placement's queue, or null.
    std::shared_ptr<AdQueue> FindQueue(const std::string& placement) const;
    // The queues in the order their placements first came in the waterfall.
    const std::vector<std::shared_ptr<AdQueue>>& PlacementQueues() const { return placementQueues_; }

protected:
    // The next ready element of the placement (none unless available and queued); the web-view
    // units also need the host page.
    std::shared_ptr<AdData> NextReadyElement(const std::string& placement, bool requireHostContent);
    static DisplayedAdInfo MakeDisplayedAdInfo(const std::string& placement, const AdData& element);
    // A fresh identifier for a handed-out web-view ad: a GUID in its 36-character text form.
    static std::string NewAdIdentifier();
    // A flag of a plug-in event: "true" in any letter case (blanks around allowed); anything
    // else, the empty text included, is false.
    static bool ReadAdEventFlag(const std::string& data);

    const CrossPromoServiceAccess& ServiceAccess() const { return service_; }

private:
    CrossPromoServiceAccess service_;
    std::vector<std::shared_ptr<AdQueue>> placementQueues_;
    bool isAvailable_ = false;
};

}  // namespace Halvoran::CrossPromo
