#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "ads/crosspromo/AdUnitControllerBase.h"
#include "ads/crosspromo/Rewarded.h"

namespace Halvoran::CrossPromo {

// Hands out rewarded ads (host page and creative on the device) and keeps each until the
// plug-in reports it hidden; the plug-in's events reach the current controller through
// HandleAdEvent, on the main thread.
class RewardedController : public AdUnitControllerBase, public std::enable_shared_from_this<RewardedController> {
public:
    explicit RewardedController(CrossPromoServiceAccess service = RunningCrossPromoService());

    AdUnit SupportedAdUnit() const override { return AdUnit::Rewarded; }
    // Makes this the controller the plug-in's events go to (Deinitialize lets go).
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

    // The receiver of the plug-in's events (main thread).
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    static std::shared_ptr<RewardedController> Current();

    std::shared_ptr<Rewarded> FindActiveAd(const std::string& identifier) const;
    std::size_t ActiveAdCount() const { return activeAds_.size(); }

private:
    void OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    std::map<std::string, std::shared_ptr<Rewarded>> activeAds_;
};

}  // namespace Halvoran::CrossPromo
